// The three modes the define block may set: the extended menu, hover refreshes and low
// sprites.
#include "engine/commands.h"
#include "engine/interpreter.h"

namespace tavorin {

namespace {

void cmd_mode_ext() { interp.ext_menu_items = true; }
void cmd_mode_velisu() { interp.no_hover_refresh = true; }
void cmd_mode_quor() { interp.hide_low_sprites = true; }

}  // namespace

void register_mode_commands() {
  register_commands(
      {{"mode_ext", cmd_mode_ext}, {"mode_velisu", cmd_mode_velisu}, {"mode_quor", cmd_mode_quor}});
}

}  // namespace tavorin
