// The numeric and string variables: range-checked access and clearing.
#include "engine/variables.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"

namespace tavorin {

VariableState vars;

void report_variable_number(int n) {
  report_error(platform::sjis("実行時エラー"),
               format_message(platform::sjis("変数番号%dが範囲外です。").c_str(), n));
}

void report_string_too_long(int n) {
  report_error(
      platform::sjis("実行時エラー"),
      format_message(platform::sjis("文字列変数$%dが長すぎます（16MBまで）。").c_str(), n));
}

void clear_local_variables() {
  // Keeps both loops inside the arrays whatever the border is. A border of 200 clears variables 0
  // to 199; zero or less clears none.
  int border = std::clamp(script.GlobalBorder, 0, kVariableCount);
  std::fill(vars.NumVars, vars.NumVars + border, 0);
  for (int i = 0; i < border; ++i) vars.StrVars[i].clear();
  // Up to 4096 strings change here and the list holds 64, so the snapshot is told to look at
  // everything instead. Number variables have no such list.
  vars.string_writes.overflowed = true;
}

// The indexes and the element count must be emptied together with their tables, or lookups would
// lead to rows that are gone. Array writes noted earlier may name such rows too, which is why both
// lists are marked as overflowed.
void reset_variables() {
  std::fill(std::begin(vars.NumVars), std::end(vars.NumVars), 0);
  for (auto& s : vars.StrVars) s.clear();
  std::fill(std::begin(vars.IntLimits), std::end(vars.IntLimits), IntLimit{});
  vars.ArrayTable.clear();
  vars.NumAliases.clear();
  vars.StrAliases.clear();
  vars.bounded_variables.clear();
  vars.num_alias_rows.clear();
  vars.str_alias_rows.clear();
  vars.array_rows.clear();
  vars.array_elements = 0;
  vars.string_writes.overflowed = true;
  vars.array_writes.overflowed = true;
}

}  // namespace tavorin
