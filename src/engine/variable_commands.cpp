// Commands that assign and declare variables: mov, mov3…mov10, movl, dim, the aliases
// and intlimit.
#include <string>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/known_operands.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// Moves past the sigil only on a match, so a caller can try one sigil after another at the same
// place.
bool take_sigil(char sigil) {
  skip_blanks();
  if (script_byte() != static_cast<unsigned char>(sigil)) return false;
  ++script.ScriptPos;
  return true;
}

void cmd_mov() {
  if (take_sigil('%')) {
    int n = read_int_term();
    check_variable_number(n);
    expect_comma();
    vars.NumVars[n] = read_int_expr();
    // Limits exist for number variables alone, so the array and string branches have no such call.
    apply_int_limits();
  } else if (take_sigil('?')) {
    ArrayRef ref = read_array_ref(ArrayRefMode::Element);
    expect_comma();
    int value = read_int_expr();
    // The element is fetched after the value is read, because fetching it for a store also notes
    // the write; a value that fails to read leaves no note behind.
    array_element_for_store(ref) = value;
  } else if (take_sigil('$')) {
    int n = read_int_term();
    check_variable_number(n);
    expect_comma();
    store_str_var(n, read_string_operand());
  } else {
    report_error(sjis("構文エラー"), sjis("movの第一引数は数字／文字変数／配列です。"));
  }
}

// `mov %n,v` with plain numbers, learnt.
void replay_mov(const KnownOperands& known) {
  // Does what cmd_mov does for `%`, without reading the statement again. The limits are applied on
  // each replay because the learnt value is the plain literal, and an intlimit may have run since.
  script.ScriptPos = known.end;
  vars.NumVars[known.variable] = known.value;
  apply_int_limits();
}

bool learn_mov(KnownOperands& known) {
  if (!learn_variable_and_literal(known)) return false;
  known.replay = replay_mov;
  return true;
}

// Indexed by Count - 3, so the order must follow the commands from mov3 to mov10.
const char* const kMovRunMessages[] = {
    "mov3の第一引数は数字変数です。", "mov4の第一引数は数字変数です。",
    "mov5の第一引数は数字変数です。", "mov6の第一引数は数字変数です。",
    "mov7の第一引数は数字変数です。", "mov8の第一引数は数字変数です。",
    "mov9の第一引数は数字変数です。", "mov10の第一引数は数字変数です。",
};

// mov3 … mov10: the whole run of variables is checked before anything is stored.
template <int Count>
void cmd_mov_run() {
  int n = read_num_var_target(kMovRunMessages[Count - 3]);
  // For mov3, 4093 is the last valid start (4093 + 3 = 4096). From 4094 on, the call is given
  // 4096, the first number out of range, and so reports the error.
  if (n + Count > kVariableCount) check_variable_number(kVariableCount);
  // All values are read before the first store, so the expressions see the old variables: with %0,
  // %1, %2 holding 1, 2, 3, `mov3 %0,%1,%2,%0` leaves 2, 3, 1.
  int values[Count];
  for (int i = 0; i < Count; ++i) {
    expect_comma();
    values[i] = read_int_expr();
  }
  for (int i = 0; i < Count; ++i) vars.NumVars[n + i] = values[i];
  apply_int_limits();
}

// The row's length decides how many values are read. Unlike in cmd_mov_run, each one is stored at
// once, so a later expression sees the elements already set.
void cmd_movl() {
  if (!take_sigil('?')) report_error(sjis("エラー"), sjis("movlの第一引数は?数字です。"));
  ArrayRef ref = read_array_ref(ArrayRefMode::Row);
  for (int& element : array_row_for_store(ref)) {
    expect_comma();
    element = read_int_expr();
  }
}

void cmd_dim() {
  if (!take_sigil('?')) report_error(sjis("エラー"), sjis("Dim文の第一引数は~数字です。"));
  // The subscripts here are the largest valid ones, so a maximum of 9 declares ten elements.
  declare_array(read_array_ref(ArrayRefMode::Declaration));
}

void cmd_numalias() {
  std::string name = read_word();
  expect_comma();
  add_num_alias(name, read_int_expr());
}

void cmd_stralias() {
  std::string name = read_word();
  expect_comma();
  add_str_alias(name, read_string_operand());
}

// The variable is written as a bare number, without `%`. Both bounds must be given even when an
// upper bound of -1 removes them.
void cmd_intlimit() {
  int n = read_int_term();
  check_variable_number(n);
  expect_comma();
  int lower = read_int_expr();
  expect_comma();
  int upper = read_int_expr();
  set_int_limit(n, lower, upper);
}

}  // namespace

void register_variable_commands() {
  register_commands({
      {"movl", cmd_movl, nullptr, true},
      {"mov", cmd_mov, learn_mov, true},
      {"mov3", cmd_mov_run<3>, nullptr, true},
      {"mov4", cmd_mov_run<4>, nullptr, true},
      {"mov5", cmd_mov_run<5>, nullptr, true},
      {"mov6", cmd_mov_run<6>, nullptr, true},
      {"mov7", cmd_mov_run<7>, nullptr, true},
      {"mov8", cmd_mov_run<8>, nullptr, true},
      {"mov9", cmd_mov_run<9>, nullptr, true},
      {"mov10", cmd_mov_run<10>, nullptr, true},
      {"dim", cmd_dim},
      {"intlimit", cmd_intlimit},
      {"stralias", cmd_stralias},
      {"numalias", cmd_numalias},
  });
}

}  // namespace tavorin
