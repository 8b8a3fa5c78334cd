// Files and labels: create, remove, read and test for files; test for labels.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "resource/resource.h"

namespace tavorin {

using platform::sjis;

namespace {

// Script-named files are written and removed only inside the game folder; other names
// are refused without a word to the script, as every host failure is.
bool may_change(const char* command, const std::string& name) {
  if (platform::is_inside_game_folder(name)) return true;
  platform::TraceEvent("refused").utf8("command", command).str("file", name);
  return false;
}

void cmd_filecreate() {
  std::string name = read_string_operand();
  if (may_change("filecreate", name))
    platform::write_file_atomic(platform::path_for_writing(name), "");
}

void cmd_fileremove() {
  std::string name = read_string_operand();
  if (!may_change("fileremove", name)) return;
  std::remove(platform::path_for_writing(name).c_str());
}

// The whole file up to its first NUL byte; an archive entry's extracted copy is removed
// as soon as it has been read.
void cmd_readfile() {
  int n = read_str_var_target("readfileの第一引数は文字変数です。");
  expect_comma();
  std::string name = read_string_operand();
  std::string path, bytes;
  bool plain = platform::resolve_path(name).has_value();
  if (!expand_resource(name, path)) return;
  bool read = platform::read_whole_file(path, bytes);
  if (!plain) std::remove(path.c_str());
  if (read) vars.StrVars[n] = bytes.substr(0, bytes.find('\0'));
}

// A folder of that name is no file.
bool is_plain_file(const std::string& name) {
  auto path = platform::resolve_path(name);
  std::error_code ignored;
  return path && std::filesystem::is_regular_file(*path, ignored);
}

// These two name the missing sigil under the title "エラー".
int read_num_target_titled_error(const char* message) {
  skip_blanks();
  if (script_byte() != '%') report_error(sjis("エラー"), sjis(message));
  return read_num_var_target(message);
}

void cmd_fileexist() {
  int n = read_num_target_titled_error("fileexistの第一引数は数字変数です。");
  expect_comma();
  std::string name = read_string_operand();
  vars.NumVars[n] = is_plain_file(name) || archives_contain(name) ? 1 : 0;
}

void cmd_labelexist() {
  int n = read_num_target_titled_error("labelexistの第一引数は数字変数です。");
  expect_comma();
  std::string label = read_label_operand();
  for (char& c : label)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  vars.NumVars[n] = find_label(label) >= 0 ? 1 : 0;
}

}  // namespace

void register_file_commands() {
  register_commands({
      {"filecreate", cmd_filecreate},
      {"fileremove", cmd_fileremove},
      {"readfile", cmd_readfile},
      {"fileexist", cmd_fileexist},
      {"labelexist", cmd_labelexist},
  });
}

}  // namespace tavorin
