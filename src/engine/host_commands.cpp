// Host services: the per-user registry, INI files, starting programs and documents.
#include <string>

#include "engine/commands.h"
#include "engine/language_commands.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "interaction/input.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

constexpr unsigned kReplyContinue = platform::WM_USER + 10;
constexpr unsigned kReplyQuit = platform::WM_USER + 20;

void cmd_getreg() {
  int n = read_str_var_target("getregの第一引数は文字変数です。", true);
  expect_comma();
  std::string key_path = read_string_operand();
  expect_comma();
  std::string value_name = read_string_operand();
  vars.StrVars[n] = platform::read_registry_value(key_path, value_name);
}

void cmd_getini() {
  int n = read_str_var_target("getiniの第一引数は文字変数です。", true);
  expect_comma();
  std::string file = read_string_operand();
  expect_comma();
  std::string section = read_string_operand();
  expect_comma();
  std::string key = read_string_operand();
  vars.StrVars[n] = platform::read_ini_value(file, section, key);
}

// The reply that ends the wait: a message posted to the window, or a code the program
// wrote on its reply pipe; 0 while there is none.
unsigned next_reply(int pid) {
  if (platform::pump_messages() && (input.last_message == kReplyContinue || input.last_message == kReplyQuit))
    return input.last_message;
  int code = platform::program_reply(pid);
  if (code == 10) return kReplyContinue;
  if (code == 20) return kReplyQuit;
  return 0;
}

// Waits until the program replies or exits, keeping the window alive meanwhile.
void wait_for_program(int pid) {
  for (;;) {
    unsigned reply = next_reply(pid);
    if (reply == kReplyQuit) end_program(0);
    if (reply == kReplyContinue || !platform::program_running(pid)) return;
    platform::sleep_ms(10);
  }
}

void cmd_winexec() {
  std::string command_line = read_string_operand();
  expect_comma();
  int wait = read_int_expr();
  stop_cd_player();
  close_cd_device();
  close_wave_player();
  int pid = platform::start_program(platform::split_command_line(command_line));
  if (wait != 0 && pid != -1) wait_for_program(pid);
}

void cmd_shell() { platform::open_document(read_string_operand()); }

}  // namespace

void register_host_commands() {
  register_commands({
      {"winexec", cmd_winexec},
      {"getreg", cmd_getreg},
      {"getini", cmd_getini},
      {"shell", cmd_shell},
  });
}

}  // namespace tavorin
