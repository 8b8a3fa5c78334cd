// Files: create, remove, read and test for files, a name found on disk or in the
// archives.
#include "resource/file_commands.h"

#include <string>

#include "engine/commands.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "resource/game_files.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

void cmd_filecreate() {
  std::string name = read_string_operand();
  if (may_change_game_file("filecreate", name))
    platform::write_file_atomic(platform::path_for_writing(name), "");
}

void cmd_fileremove() {
  std::string name = read_string_operand();
  if (!may_change_game_file("fileremove", name)) return;
  platform::remove_file(platform::path_for_writing(name));
}

// The whole file up to its first NUL byte; an archive entry's extracted copy is removed
// as soon as it has been read.
void cmd_readfile() {
  int n = read_str_var_target("readfileの第一引数は文字変数です。");
  expect_comma();
  std::string name = read_string_operand();
  std::string bytes;
  bool read = false;
  if (auto plain = find_plain_file(name)) {
    read = platform::read_whole_file(*plain, bytes);
  } else if (std::string extracted; expand_from_archives(name, extracted)) {
    read = platform::read_whole_file(extracted, bytes);
    platform::remove_file(extracted);
  }
  if (read) store_str_var(n, bytes.substr(0, bytes.find('\0')));
}

// A folder of that name is no file.
bool is_plain_file(const std::string& name) {
  auto path = find_plain_file(name);
  return path && platform::regular_file_facts(*path).has_value();
}

void cmd_fileexist() {
  int n = read_num_var_target_titled_error("fileexistの第一引数は数字変数です。");
  expect_comma();
  std::string name = read_string_operand();
  vars.NumVars[n] = is_plain_file(name) || archives_contain(name) ? 1 : 0;
}

}  // namespace

void register_file_commands() {
  register_commands({
      {"filecreate", cmd_filecreate},
      {"fileremove", cmd_fileremove},
      {"readfile", cmd_readfile},
      {"fileexist", cmd_fileexist},
  });
}

}  // namespace tavorin
