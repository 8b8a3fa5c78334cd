// The core half of the script engine: its commands, start-of-pass defaults and run reset.
#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/parts.h"
#include "engine/script_image.h"

namespace tavorin {

void register_core_commands() {
  register_user_command_commands();
  register_mode_commands();
  register_control_flow_commands();
  register_debug_commands();
}

void core_pass_defaults() {
  reset_interpreter();
  reset_call_stack();
  script.errorsave_on = false;
}

void core_run_reset() {
  calls.depth = 0;
  interp.menu_reset_requested = false;
  interp.saveon = true;
}

}  // namespace tavorin
