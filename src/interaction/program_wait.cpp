// `winexec`: starts a program, and may wait for its reply while the window stays alive.
// The reply is a message posted to the window, or a code on the program's reply pipe.
#include "engine/commands.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "interaction/input.h"
#include "interaction/interaction_commands.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

constexpr unsigned kReplyContinue = platform::WM_USER + 10;
constexpr unsigned kReplyQuit = platform::WM_USER + 20;

// The reply that ends the wait: a message posted to the window, or a code the program
// wrote on its reply pipe; 0 while there is none.
unsigned next_reply(int pid) {
  if (platform::pump_messages() &&
      (input.last_message == kReplyContinue || input.last_message == kReplyQuit))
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
  // A program that may not start counts as one that ended at once.
  if (!platform::may_start_program("winexec", command_line)) return;
  int pid = platform::start_program(platform::split_command_line(command_line));
  if (wait != 0 && pid != -1) wait_for_program(pid);
}

}  // namespace

void register_program_wait_commands() { register_commands({{"winexec", cmd_winexec}}); }

}  // namespace tavorin
