// The label table: where every label line begins, and the lookup of a label by name.
#include <algorithm>
#include <cstring>

#include "engine/byte_search.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"

using platform::sjis;

namespace {

void fold_to_lower(std::string& name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// One hash of the name both finds a duplicate and files the new row.
void add_label(std::string name, int position) {
  auto [row, added] = script.label_rows.try_emplace(name, static_cast<int>(script.LabelTable.size()));
  if (!added)
    report_error(sjis("エラー"), format_message(sjis("ラベル*%sの多重定義です。").c_str(), name.c_str()));
  if (static_cast<int>(script.LabelTable.size()) >= kMaxLabels) {
    script.label_rows.erase(row);
    report_error(sjis("エラー"), sjis("ラベルが5000を超えました。"));
  }
  script.LabelTable.push_back({position, std::move(name)});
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

void rebuild_label_rows() {
  script.label_rows.clear();
  for (int row = 0; row < static_cast<int>(script.LabelTable.size()); ++row)
    script.label_rows.emplace(script.LabelTable[row].name, row);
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

// A '*' begins a label when only blanks stand between it and the start of its line, or
// between it and the place where the scan resumed after the previous label's name.
bool starts_label(const char* image, int star, int resumed_at) {
  int p = star;
  while (p > 0 && p != resumed_at && is_blank(image[p - 1])) --p;
  return p == 0 || p == resumed_at || image[p - 1] == '\n';
}

}  // namespace

// The scan steps over blanks and newlines, reads a label at a '*' and skips any other
// line, up to the first NUL. Stars are rare, so it goes from star to star and looks
// back at what precedes each one, which finds the same labels in the same order; stars
// and the NUL are searched for in one pass.
void build_label_table() {
  script.label_rows.clear();
  const char* image = script.ScriptImage.c_str();
  const char* end = image + script.ScriptImage.size();
  int resumed_at = 0;
  const char* from = image;
  for (;;) {
    from = find_either(from, end, '*', '\0');
    if (from == end || *from == '\0') break;
    int star = static_cast<int>(from - image);
    ++from;
    if (!starts_label(image, star, resumed_at)) continue;
    script.ScriptPos = star;
    std::string name = read_label_operand();
    fold_to_lower(name);
    int position = position_after_label_name();
    add_label(std::move(name), position);
    resumed_at = position;
    from = image + position;
  }
  script.ScriptPos = static_cast<int>(from - image);
}

int find_label(std::string_view name) {
  if (script.label_rows.size() != script.LabelTable.size()) rebuild_label_rows();
  std::string wanted(name);
  fold_to_lower(wanted);
  auto row = script.label_rows.find(wanted);
  return row == script.label_rows.end() ? -1 : row->second;
}
