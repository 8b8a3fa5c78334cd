// The label table: where every label line begins, and the lookup of a label by name.
#include <cstring>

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

void add_label(std::string name, int position) {
  if (script.label_rows.count(name))
    report_error(sjis("エラー"), format_message(sjis("ラベル*%sの多重定義です。").c_str(), name.c_str()));
  if (static_cast<int>(script.LabelTable.size()) >= kMaxLabels)
    report_error(sjis("エラー"), sjis("ラベルが5000を超えました。"));
  script.label_rows.emplace(name, static_cast<int>(script.LabelTable.size()));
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

void build_label_table() {
  script.label_rows.clear();
  script.ScriptPos = 0;
  for (;;) {
    char c = script.ScriptImage.c_str()[script.ScriptPos];
    if (c == '\0') return;
    if (c == ' ' || c == '\t' || c == '\n') {
      ++script.ScriptPos;
    } else if (c == '*') {
      std::string name = read_label_operand();
      fold_to_lower(name);
      int position = position_after_label_name();
      add_label(std::move(name), position);
      script.ScriptPos = position;
    } else {
      script.ScriptPos = end_of_line(script.ScriptPos);
    }
  }
}

int find_label(std::string_view name) {
  if (script.label_rows.size() != script.LabelTable.size()) rebuild_label_rows();
  std::string wanted(name);
  fold_to_lower(wanted);
  auto row = script.label_rows.find(wanted);
  return row == script.label_rows.end() ? -1 : row->second;
}
