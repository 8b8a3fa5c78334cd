// Operand readers: every handler reads its own operands from the script image at
// ScriptPos with these, and each leaves ScriptPos after what it consumed (as a rule
// also after the blanks that follow). Malformed operands end in report_error.
#pragma once

#include <string>
#include <string_view>

#include "engine/int_arithmetic.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"

namespace tavorin {

// Inline: every reader starts and ends with it, many times per statement.
inline void skip_blanks() {
  const char* s = script.ScriptImage.c_str();
  int p = script.ScriptPos;
  while (s[p] == ' ' || s[p] == '\t') ++p;
  script.ScriptPos = p;
}
void skip_blanks_and_newlines();
[[noreturn]] void report_missing_comma();
inline void expect_comma() {
  skip_blanks();
  if (script.ScriptImage.c_str()[script.ScriptPos] != ',') report_missing_comma();
  ++script.ScriptPos;
  skip_blanks();
}
// A word (letter or '_', then letters, digits, '_'), folded to lower case; "" when the
// byte is no word start.
std::string read_word();
// The same word without a copy when it is already lower case: the view points into the
// image, or into `scratch` when letters had to be folded. Valid until the next read.
std::string_view read_word_view(std::string& scratch);
int read_int_term();
int read_int_expr();
// The full readers behind the inline ones below (any term form, any expression).
int read_int_term_general();
int read_int_expr_general();

// The most common term, plain decimal digits (with the blanks before and after), read
// in place. Returns false, without moving ScriptPos, for every other form (and for a
// literal long enough to need the length check), which the full reader then takes.
inline bool read_plain_literal(int& value) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(script.ScriptImage.c_str());
  int p = script.ScriptPos;
  if (p < 0 || p > static_cast<int>(script.ScriptImage.size())) return false;
  while (s[p] == ' ' || s[p] == '\t') ++p;
  unsigned digit = s[p] - '0';
  if (digit > 9) return false;
  uint32_t number = digit;
  int q = p + 1;
  for (; (digit = s[q] - '0') <= 9; ++q) {
    if (q - p == 17) return false;
    number = number * 10 + digit;
  }
  while (s[q] == ' ' || s[q] == '\t') ++q;
  script.ScriptPos = q;
  value = wrap_int(number);
  return true;
}

inline int read_int_term() {
  int value;
  return !plain_paths && read_plain_literal(value) ? value : read_int_term_general();
}

// Whether an expression may go on at this byte after a term (an operator, a group or
// what may begin `mod`).
inline bool may_continue_expression(char b) {
  switch (b) {
    case '(':
    case ')':
    case '*':
    case '/':
    case '+':
    case '-':
    case 'm':
    case 'M':
      return true;
    default:
      return false;
  }
}

// A lone literal is a whole expression unless an operator or a group follows it.
inline int read_int_expr() {
  int start = script.ScriptPos;
  int value;
  if (!plain_paths && read_plain_literal(value)) {
    if (!may_continue_expression(script.ScriptImage.c_str()[script.ScriptPos])) return value;
    script.ScriptPos = start;
  }
  return read_int_expr_general();
}
std::string read_string_operand();
std::string read_label_operand();
// Six hexadecimal digits at `hex` (stops at the first non-hex byte, NUL included, with
// the colour error) → 0xRRGGBB. The caller checks the '#' and steps over 7 bytes.
int read_color(const char* hex);

// A target operand: the sigil ('%' or '$') must come first, else report_error
// ("構文エラー", message); then the variable number as a term (or as an expression
// when `number_as_expr`), checked to lie in 0–4095. Returns the variable number.
int read_var_target_general(char sigil, const char* message_if_missing, bool number_as_expr);
inline int read_var_target(char sigil, const char* message_if_missing, bool number_as_expr) {
  const char* s = script.ScriptImage.c_str();
  int p = script.ScriptPos;
  if (p < 0 || p > static_cast<int>(script.ScriptImage.size()))
    return read_var_target_general(sigil, message_if_missing, number_as_expr);
  while (s[p] == ' ' || s[p] == '\t') ++p;
  if (s[p] != sigil) return read_var_target_general(sigil, message_if_missing, number_as_expr);
  script.ScriptPos = p + 1;
  int n = number_as_expr ? read_int_expr() : read_int_term();
  check_variable_number(n);
  return n;
}
inline int read_num_var_target(const char* message_if_missing, bool number_as_expr = false) {
  return read_var_target('%', message_if_missing, number_as_expr);
}
inline int read_str_var_target(const char* message_if_missing, bool number_as_expr = false) {
  return read_var_target('$', message_if_missing, number_as_expr);
}
// A numeric target whose missing '%' is reported under the title "エラー" instead
// (fileexist, labelexist).
int read_num_var_target_titled_error(const char* message_if_missing);

}  // namespace tavorin
