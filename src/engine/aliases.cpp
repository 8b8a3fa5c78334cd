// Numeric and string aliases: names declared in the define block for values and texts.
#include "engine/errors.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// The index gives the first row of a name, which is the row a first-to-last scan finds.
template <typename Row>
const Row* find_row(const std::vector<Row>& rows, const NameIndex& index, std::string_view name) {
  // Both ways must give the same row: the scan stops at the first match, and the index holds one
  // row number for each name.
  if (plain_paths) {
    for (const Row& row : rows)
      if (row.name == name) return &row;
    return nullptr;
  }
  auto it = index.find(name);
  return it == index.end() ? nullptr : &rows[it->second];
}

// Must run before the rows or the index change. Neither report returns, so a full table or a
// repeated name leaves both untouched; a full table is reported first.
void check_room_and_name(size_t count, const NameIndex& index, const std::string& name,
                         const char* too_many, const char* duplicate) {
  if (count >= kMaxAliases) report_error(sjis("エラー"), sjis(too_many));
  if (index.count(name))
    report_error(sjis("エラー"), format_message(sjis(duplicate).c_str(), name.c_str()));
}

}  // namespace

// Gives null for an unknown name. The pointer leads into the vector, so adding another numeric
// alias may leave it dangling.
const NumAlias* find_num_alias(std::string_view name) {
  return find_row(vars.NumAliases, vars.num_alias_rows, name);
}

const StrAlias* find_str_alias(std::string_view name) {
  return find_row(vars.StrAliases, vars.str_alias_rows, name);
}

void add_num_alias(const std::string& name, int value) {
  check_room_and_name(vars.NumAliases.size(), vars.num_alias_rows, name,
                      "数字エイリアスが多すぎます。", "数字エイリアス%sが二重定義されています。");
  // The size before push_back is the row the new alias will get: with 3 aliases stored, it becomes
  // row 3. Swapping these two lines would index one row too far.
  vars.num_alias_rows.emplace(name, static_cast<int>(vars.NumAliases.size()));
  vars.NumAliases.push_back({name, value});
}

void add_str_alias(const std::string& name, const std::string& text) {
  check_room_and_name(vars.StrAliases.size(), vars.str_alias_rows, name,
                      "文字列エイリアスが多すぎます。",
                      "文字列エイリアス%sが二重定義されています。");
  vars.str_alias_rows.emplace(name, static_cast<int>(vars.StrAliases.size()));
  vars.StrAliases.push_back({name, text});
}

}  // namespace tavorin
