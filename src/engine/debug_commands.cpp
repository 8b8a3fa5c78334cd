// The debugging commands: `createdebugwindow`, `errorsave`, `chkdbg`, `testfunc`.
#include "engine/commands.h"
#include "engine/debug_window.h"
#include "engine/engine_hooks.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/platform.h"

namespace tavorin {

using platform::sjis;

namespace {

// The file whose presence in the game folder marks a developer's machine.
constexpr const char* kDebugMarkerFile = "70482615";

void cmd_createdebugwindow() { open_debug_window(); }

void cmd_errorsave() { script.errorsave_on = true; }

void cmd_chkdbg() {
  int n = read_num_var_target(sjis("chkdbgの第一引数は数字変数です。").c_str());
  vars.NumVars[n] = platform::file_exists(kDebugMarkerFile) ? 1 : 0;
}

// Shows the CD drive setting; the engine's timer stands still while the box is open.
void cmd_testfunc() {
  platform::kill_timer(1);
  platform::message_box("testfunc:", engine_hooks.cd_drive(), platform::BoxButtons::Ok);
  platform::set_timer(1, 10);
}

}  // namespace

void register_debug_commands() {
  register_commands({{"createdebugwindow", cmd_createdebugwindow},
                     {"errorsave", cmd_errorsave},
                     {"chkdbg", cmd_chkdbg},
                     {"testfunc", cmd_testfunc}});
}

}  // namespace tavorin
