// Arithmetic on numeric variables, random numbers, fixed-point trigonometry and the
// version number.
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/int_arithmetic.h"
#include "engine/known_operands.h"
#include "engine/language_commands.h"
#include "engine/random.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

constexpr int kVersion = 250;
constexpr double kRadiansPerDegree = 0.01745329277777778;  // 3.1415927 / 180

void store_bounded(int n, int value) {
  vars.NumVars[n] = value;
  apply_int_limits();
}

// %n, value: %n = op(%n, value).
template <int (*Op)(int, int)>
void update_variable(const char* message) {
  int n = read_num_var_target(message);
  expect_comma();
  int value = read_int_expr();
  store_bounded(n, Op(vars.NumVars[n], value));
}

// The same update with the operands learnt: `%n,v` with plain numbers.
template <int (*Op)(int, int)>
void replay_update(const KnownOperands& known) {
  script.ScriptPos = known.end;
  store_bounded(known.variable, Op(vars.NumVars[known.variable], known.value));
}

// A replay never fails, so that it needs no command name for a message: a division by
// a plain 0 is read each time, and fails then.
template <int (*Op)(int, int)>
bool learn_update(KnownOperands& known) {
  if (!learn_variable_and_literal(known)) return false;
  bool divides = Op == checked_div || Op == checked_mod;
  if (divides && known.value == 0) return false;
  known.replay = replay_update<Op>;
  return true;
}

template <int Step>
void replay_step(const KnownOperands& known) {
  script.ScriptPos = known.end;
  store_bounded(known.variable, wrapping_add(vars.NumVars[known.variable], Step));
}

template <int Step>
bool learn_step(KnownOperands& known) {
  if (!learn_literal_variable(known)) return false;
  known.replay = replay_step<Step>;
  return true;
}

void cmd_getversion() {
  store_bounded(read_num_var_target("getversionの第一引数は数字変数です。", true), kVersion);
}

void cmd_add() {
  skip_blanks();
  if (script_byte() == '$') {
    int n = read_str_var_target("");
    expect_comma();
    append_str_var(n, read_string_operand());
    return;
  }
  update_variable<wrapping_add>("addの第一引数は数字／文字変数です。");
}

void cmd_sub() { update_variable<wrapping_sub>("subの第一引数は数字変数です。"); }
void cmd_mul() { update_variable<wrapping_mul>("mulの第一引数は数字変数です。"); }
void cmd_div() { update_variable<checked_div>("divの第一引数は数字変数です。"); }
void cmd_mod() { update_variable<checked_mod>("modの第一引数は数字変数です。"); }

void cmd_inc() {
  int n = read_num_var_target("incの引数は数字変数です。");
  store_bounded(n, wrapping_add(vars.NumVars[n], 1));
}

void cmd_dec() {
  int n = read_num_var_target("decの引数は数字変数です。");
  store_bounded(n, wrapping_sub(vars.NumVars[n], 1));
}

// low + random mod (high − low + 1), the range taken in 64 bits so that it cannot wrap.
int random_in_range(int64_t low, int64_t range) {
  if (range == 0) report_remainder_by_zero();
  return wrap_int(static_cast<uint32_t>(low + next_random() % range));
}

void cmd_rnd() {
  int n = read_num_var_target("rndの第一引数は数字変数です。");
  expect_comma();
  int max = read_int_expr();
  store_bounded(n, random_in_range(0, max));
}

void cmd_rnd2() {
  int n = read_num_var_target("rnd2の第一引数は数字変数です。");
  expect_comma();
  int low = read_int_expr();
  expect_comma();
  int high = read_int_expr();
  store_bounded(n, random_in_range(low, static_cast<int64_t>(high) - low + 1));
}

// round(f(degrees) × 1000), rounding half away from zero. A result outside int (tan
// near 90°) or NaN gives INT_MIN, which is what the 32-bit x86 conversion produced.
int fixed_point_trig(double (*f)(double), int degrees) {
  double scaled = f(degrees * kRadiansPerDegree) * 1000;
  double rounded = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
  if (!(rounded > -2147483649.0 && rounded < 2147483648.0)) return INT_MIN;
  return static_cast<int>(rounded);
}

template <double (*F)(double)>
void trig_command(const char* message) {
  int n = read_num_var_target(message);
  expect_comma();
  int degrees = read_int_expr();
  store_bounded(n, fixed_point_trig(F, degrees));
}

double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }

void cmd_sin() { trig_command<sine>("sinの第一引数は数字変数です。"); }
void cmd_cos() { trig_command<cosine>("cosの第一引数は数字変数です。"); }
void cmd_tan() { trig_command<tangent>("tanの第一引数は数字変数です。"); }

}  // namespace

void register_arithmetic_commands() {
  register_commands({
      {"getversion", cmd_getversion, nullptr, true},
      {"rnd", cmd_rnd, nullptr, true},
      {"sin", cmd_sin, nullptr, true},
      {"cos", cmd_cos, nullptr, true},
      {"tan", cmd_tan, nullptr, true},
      {"rnd2", cmd_rnd2, nullptr, true},
      {"add", cmd_add, learn_update<wrapping_add>, true},
      {"sub", cmd_sub, learn_update<wrapping_sub>, true},
      {"inc", cmd_inc, learn_step<1>, true},
      {"dec", cmd_dec, learn_step<-1>, true},
      {"mul", cmd_mul, learn_update<wrapping_mul>, true},
      {"div", cmd_div, learn_update<checked_div>, true},
      {"mod", cmd_mod, learn_update<checked_mod>, true},
  });
}

}  // namespace tavorin
