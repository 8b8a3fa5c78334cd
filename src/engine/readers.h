// Operand readers: every handler reads its own operands from the script image at
// ScriptPos with these, and each leaves ScriptPos after what it consumed (as a rule
// also after the blanks that follow). Malformed operands end in report_error.
#pragma once

#include <string>
#include <string_view>

#include "engine/script_image.h"

// Inline: every reader starts and ends with it, many times per statement.
inline void skip_blanks() {
  const char* s = script.ScriptImage.c_str();
  int p = script.ScriptPos;
  while (s[p] == ' ' || s[p] == '\t') ++p;
  script.ScriptPos = p;
}
void skip_blanks_and_newlines();
void expect_comma();
// A word (letter or '_', then letters, digits, '_'), folded to lower case; "" when the
// byte is no word start.
std::string read_word();
// The same word without a copy when it is already lower case: the view points into the
// image, or into `scratch` when letters had to be folded. Valid until the next read.
std::string_view read_word_view(std::string& scratch);
int read_int_term();
int read_int_expr();
std::string read_string_operand();
std::string read_label_operand();
// Six hexadecimal digits at `hex` (stops at the first non-hex byte, NUL included, with
// the colour error) → 0xRRGGBB. The caller checks the '#' and steps over 7 bytes.
int read_color(const char* hex);

// A target operand: the sigil ('%' or '$') must come first, else report_error
// ("構文エラー", message); then the variable number as a term (or as an expression
// when `number_as_expr`), checked to lie in 0–4095. Returns the variable number.
int read_num_var_target(const char* message_if_missing, bool number_as_expr = false);
int read_str_var_target(const char* message_if_missing, bool number_as_expr = false);
