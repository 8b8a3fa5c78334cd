// Integer terms: literals, %n, ?n[…] and numeric aliases; and the variable targets.
#include "engine/debug_window.h"
#include "engine/engine_text.h"
#include "engine/errors.h"
#include "engine/expression_nesting.h"
#include "engine/int_arithmetic.h"
#include "engine/readers.h"
#include "engine/script_cursor.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// Reads a single integer term, or the variable number of a store target, at ScriptPos. The first
// byte picks the form: a digit or sign means a literal, ? an array element, % a variable, and
// anything else must be an alias. A variable's number is itself a term, so forms can nest, as in
// %%5.
constexpr int kMaxLiteralDigits = 18;

bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }

// Digits at the cursor (none at all reads 0), wrapping modulo 2^32, times the sign;
// then the blanks after them.
int read_decimal_literal(ScriptCursor c, int sign) {
  uint32_t value = 0;
  int start = c.pos;
  while (is_digit(c.at())) {
    // Tested before the digit is taken: 18 digits pass, and a nineteenth is reported along with
    // those before it. Leading zeros count, a minus sign does not.
    if (c.pos - start == kMaxLiteralDigits) {
      c.commit();
      std::string digits = script.ScriptImage.substr(start, kMaxLiteralDigits + 1);
      report_error(sjis("構文エラー"),
                   format_message(sjis("数字が長すぎます。:%s").c_str(), digits.c_str()));
    }
    // Unsigned arithmetic makes the overflow well defined: 4294967297 reads as 1.
    value = value * 10 + (c.at() - '0');
    ++c.pos;
  }
  c.skip_blanks();
  c.commit();
  return sign < 0 ? wrapping_neg(wrap_int(value)) : wrap_int(value);
}

void log_read(const char* format, int number, int value) {
  if (debug_trace_on) debug_log(format_message(sjis(format).c_str(), number, value));
}

int read_array_term() {
  ArrayRef ref = read_array_ref(ArrayRefMode::Element);
  int value = array_element(ref);
  log_read("配列変数?%dへアクセス：値%d", ref.number, value);
  return value;
}

int read_variable_term() {
  // Takes a term, not an expression, so in %1+2 the +2 is left for the caller to add to the
  // variable's value.
  int n = read_int_term();
  skip_blanks();
  int value = num_var(n);
  log_read("数字変数%%%dへアクセス：値%d", n, value);
  return value;
}

int read_alias_term() {
  std::string name = read_word();
  const NumAlias* alias = find_num_alias(name);
  // The other forms are ruled out by now, so a missing number is reported here too.
  if (!alias) report_error(sjis("構文エラー"), sjis("数字がくるべきところに数字がありません。"));
  skip_blanks();
  if (debug_trace_on)
    debug_log(
        format_message(sjis("エイリアス%sへアクセス：値%d").c_str(), name.c_str(), alias->value));
  return alias->value;
}

}  // namespace

int read_var_target_general(char sigil, const char* message_if_missing, bool number_as_expr) {
  ScriptCursor c;
  c.skip_blanks();
  c.commit();
  if (c.at() != static_cast<unsigned char>(sigil))
    report_error(sjis("構文エラー"), engine_text(message_if_missing));
  ++script.ScriptPos;
  // With number_as_expr, %1+2 targets variable 3; without it, variable 1, leaving +2 unread.
  int n = number_as_expr ? read_int_expr() : read_int_term();
  check_variable_number(n);
  return n;
}

int read_num_var_target_titled_error(const char* message_if_missing) {
  skip_blanks();
  // Checked here first only to give the error another title; the sigil stays unread for
  // read_num_var_target.
  if (script_byte() != '%') report_error(sjis("エラー"), sjis(message_if_missing));
  return read_num_var_target(message_if_missing);
}

// Only the variable and array forms nest, so only they take a nesting level.
int read_int_term_general() {
  ScriptCursor c;
  c.skip_blanks();
  unsigned char b = c.at();
  if (is_digit(b) || b == '+') return read_decimal_literal(c, 1);
  if (b == '-') {
    ++c.pos;
    return read_decimal_literal(c, -1);
  }
  c.commit();
  if (b == '?' || b == '%') {
    // Held until the value has been read, so the levels of nested terms add up and a very long
    // chain ends in the nesting error.
    ExpressionNesting nesting;
    ++script.ScriptPos;
    return b == '?' ? read_array_term() : read_variable_term();
  }
  return read_alias_term();
}

}  // namespace tavorin
