// The label table: where every label line begins, and the lookup of a label by name.
#include <algorithm>
#include <cstring>

#include "engine/errors.h"
#include "engine/line_stars.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

void fold_to_lower(std::string& name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// One probe of the index both finds a duplicate and files the new row.
void add_label(std::string name, int position) {
  std::vector<LabelEntry>& table = script.LabelTable;
  LabelEntry& entry = table.emplace_back();
  entry.position = position;
  entry.name = std::move(name);
  int row = static_cast<int>(table.size()) - 1;
  if (script.label_rows.insert(row) >= 0) {
    std::string duplicate = std::move(table.back().name);
    table.pop_back();
    report_error(sjis("エラー"),
                 format_message(sjis("ラベル*%sの多重定義です。").c_str(), duplicate.c_str()));
  }
  if (row >= kMaxLabels) {
    table.pop_back();
    script.label_rows.clear();  // find_label builds it again from the table
    report_error(sjis("エラー"), sjis("ラベルが5000を超えました。"));
  }
}

// After the name: blanks, then one newline, are stepped over; whatever follows on the
// same line is scanned like the start of a line.
int position_after_label_name() {
  const char* image = script.ScriptImage.c_str();
  int p = script.ScriptPos;
  while (image[p] == ' ' || image[p] == '\t') ++p;
  if (image[p] == '\n') ++p;
  return p;
}

int find_label_in_order(const std::string& wanted) {
  const std::vector<LabelEntry>& table = script.LabelTable;
  for (int row = 0; row < static_cast<int>(table.size()); ++row)
    if (table[row].name == wanted) return row;
  return -1;
}

void rebuild_label_rows() {
  script.label_rows.clear();
  for (int row = 0; row < static_cast<int>(script.LabelTable.size()); ++row)
    script.label_rows.insert(row);
}

}  // namespace

// The offset of the next newline or NUL at or after `from` (not consumed).
int end_of_line(int from) {
  const char* image = script.ScriptImage.c_str();
  size_t rest = script.ScriptImage.size() - from;
  const void* newline = std::memchr(image + from, '\n', rest);
  size_t line = newline ? static_cast<const char*>(newline) - (image + from) : rest;
  return from + static_cast<int>(strnlen(image + from, line));
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The scan steps over blanks and newlines, reads a label at a '*' and skips any other
// line, up to the first NUL. So a label is a star that begins a line, or a star that
// follows the previous label's name with only blanks between: the loader noted the
// first kind, and the second is looked for after each label. This finds the same
// labels in the same order as the scan, without reading the image again.
void build_label_table() {
  refresh_line_stars();
  script.label_rows.clear();
  const char* image = script.ScriptImage.c_str();
  const std::vector<int>& line_stars = script.line_stars;
  int limit =
      script.first_nul >= 0 ? script.first_nul : static_cast<int>(script.ScriptImage.size());
  size_t next = 0;
  int star = line_stars.empty() ? limit : line_stars[0];
  // Labels lie far apart in a large script: their lines are fetched ahead of time.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < kAhead && i < line_stars.size(); ++i)
    __builtin_prefetch(image + line_stars[i]);
  while (star < limit) {
    script.ScriptPos = star;
    std::string name = read_label_operand();
    fold_to_lower(name);
    int resumed_at = position_after_label_name();
    add_label(std::move(name), resumed_at);
    int p = resumed_at;
    while (is_blank(image[p])) ++p;
    if (image[p] == '*') {
      star = p;
      continue;
    }
    while (next < line_stars.size() && line_stars[next] < resumed_at) ++next;
    if (next + kAhead < line_stars.size()) __builtin_prefetch(image + line_stars[next + kAhead]);
    star = next < line_stars.size() ? line_stars[next] : limit;
  }
  script.ScriptPos = limit;
}

int find_label(std::string_view name) {
  std::string wanted(name);
  fold_to_lower(wanted);
  if (plain_paths) return find_label_in_order(wanted);
  if (script.label_rows.size() != static_cast<int>(script.LabelTable.size())) rebuild_label_rows();
  return script.label_rows.find(wanted);
}

}  // namespace tavorin
