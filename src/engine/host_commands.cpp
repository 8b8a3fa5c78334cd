// Host services: the per-user registry, INI files, opening documents.
#include <string>

#include "engine/commands.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "platform/host.h"

namespace tavorin {

namespace {

// Operands are read in script order, since each reader moves ScriptPos: target variable, key path,
// value name. The registry is asked only once all three are read.
void cmd_getreg() {
  int n = read_str_var_target("getregの第一引数は文字変数です。", true);
  expect_comma();
  std::string key_path = read_string_operand();
  expect_comma();
  std::string value_name = read_string_operand();
  store_str_var(n, platform::read_registry_value(key_path, value_name));
}

// The same order as cmd_getreg, with file, section and key after the target; the value is stored
// last.
void cmd_getini() {
  int n = read_str_var_target("getiniの第一引数は文字変数です。", true);
  expect_comma();
  std::string file = read_string_operand();
  expect_comma();
  std::string section = read_string_operand();
  expect_comma();
  std::string key = read_string_operand();
  store_str_var(n, platform::read_ini_value(file, section, key));
}

void cmd_shell() {
  std::string name = read_string_operand();
  // When may_start_program says no, nothing is opened and the script goes on without an error from
  // here.
  if (platform::may_start_program("shell", name)) platform::open_document(name);
}

}  // namespace

void register_host_commands() {
  register_commands({
      {"getreg", cmd_getreg},
      {"getini", cmd_getini},
      {"shell", cmd_shell},
  });
}

}  // namespace tavorin
