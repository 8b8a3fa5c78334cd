// String commands: number text, length, substrings, comparison and split.
#include <cstring>
#include <string>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

void cmd_itoa() {
  int n = read_str_var_target("itoaの第一引数は文字変数です。");
  expect_comma();
  store_str_var(n, std::to_string(read_int_expr()));
}

// Differs from cmd_itoa only in the text it stores, which full_width_number builds from the same
// kind of integer expression.
void cmd_itoa2() {
  int n = read_str_var_target("itoaの第一引数は文字変数です。");
  expect_comma();
  store_str_var(n, full_width_number(read_int_expr()));
}

void cmd_atoi() {
  int n = read_num_var_target("atoiの第一引数は数字変数です。");
  expect_comma();
  vars.NumVars[n] = decimal_text_value(read_string_operand());
}

// The length is in bytes, so a double-byte Shift-JIS character counts as 2.
void cmd_len() {
  int n = read_num_var_target("lenの第一引数は数字変数です。");
  expect_comma();
  vars.NumVars[n] = static_cast<int>(read_string_operand().size());
}

// Start and length count bytes from 0: with "abcdef", start 2 and length 3 store "cde". A length
// that runs past the end is cut by substr, so start 4 and length 9 store "ef".
void cmd_mid() {
  int n = read_str_var_target("midの第一引数は文字変数です。");
  expect_comma();
  std::string text = read_string_operand();
  expect_comma();
  int start = read_int_expr();
  expect_comma();
  int length = read_int_expr();
  if (start < 0) report_error(sjis("実行時エラー"), sjis("midの開始位置が負の数です。"));
  // The start has to be tested first, because substr throws when it lies beyond the end. A length
  // of zero or less also stores the empty string; as a size_t, a negative one would mean the whole
  // rest.
  bool empty = static_cast<size_t>(start) >= text.size() || length <= 0;
  store_str_var(n, empty ? std::string() : text.substr(start, length));
}

void cmd_cmp() {
  int n = read_num_var_target("cmpの第一引数は数字変数です。");
  expect_comma();
  std::string left = read_string_operand();
  expect_comma();
  std::string right = read_string_operand();
  int order = std::strcmp(left.c_str(), right.c_str());
  // strcmp promises only the sign of its result, so the value is brought to exactly -1, 0 or 1 for
  // scripts to test.
  vars.NumVars[n] = order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The next field of `text` from `at`: up to the delimiter, stepping over double-byte
// characters whole, so that a trail byte is never taken for the delimiter.
std::string next_field(const std::string& text, size_t& at, char delimiter) {
  size_t start = at;
  while (at < text.size() && text[at] != delimiter)
    at += platform::is_sjis_lead(static_cast<unsigned char>(text[at])) ? 2 : 1;
  // A lead byte at the very end of the text makes the step of 2 land one past it, so the position
  // is brought back to the size.
  at = std::min(at, text.size());
  std::string field = text.substr(start, at - start);
  // Steps over the delimiter. With "a,b" the calls give "a" (position 2), then "b" (position 3),
  // and after that empty fields, since the position stays at the end.
  if (at < text.size()) ++at;
  return field;
}

// Reads one target variable at the script position and stores the field there, as text for `$` or
// as its decimal value for `%`.
void store_split_field(const std::string& field) {
  skip_blanks();
  unsigned char sigil = script_byte();
  if (sigil != '$' && sigil != '%')
    report_error(sjis("エラー"),
                 sjis("splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）"));
  ++script.ScriptPos;
  int n = read_int_term();
  // Needed for the `%` branch, which indexes NumVars directly; store_str_var checks the number
  // again itself.
  check_variable_number(n);
  if (sigil == '$')
    store_str_var(n, field);
  else
    vars.NumVars[n] = decimal_text_value(field);
}

void cmd_split() {
  std::string text = read_string_operand();
  expect_comma();
  std::string delimiter = read_string_operand();
  // The size is in bytes, so a double-byte character is refused as a delimiter as well.
  if (delimiter.size() != 1) report_error(sjis("エラー"), sjis("splitの分割文字は一文字です"));
  size_t at = 0;
  // The variables in the script set the number of rounds, at least one. Fields left over are
  // dropped, and variables left over receive empty fields. The text is a local string, so a target
  // may be the variable it was read from.
  do {
    expect_comma();
    store_split_field(next_field(text, at, delimiter[0]));
    skip_blanks();
  } while (script_byte() == ',');
}

}  // namespace

void register_string_commands() {
  register_commands({
      {"split", cmd_split, nullptr, true},
      {"itoa2", cmd_itoa2, nullptr, true},
      {"itoa", cmd_itoa, nullptr, true},
      {"atoi", cmd_atoi, nullptr, true},
      {"len", cmd_len, nullptr, true},
      {"mid", cmd_mid, nullptr, true},
      {"cmp", cmd_cmp, nullptr, true},
  });
}

}  // namespace tavorin
