// The commands that end the define run and restart the engine: the shell's, as they
// finish the window, the menu bar and the plug-ins that the define block set up.
#include <algorithm>

#include "engine/commands.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/plugin_host.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"
#include "sound/sound.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

constexpr int kMenuPositionsExamined = 10;
constexpr int kVolumeItemPosition = 2;

void remove_command_item(platform::MenuHandle menu, int command) {
  for (int i = 0; i < platform::menu_item_count(menu); ++i) {
    if (platform::menu_command_at(menu, i) != command) continue;
    platform::menu_delete_at(menu, i);
    platform::draw_menu_bar();
    return;
  }
}

// The standard menu bar loses the auto-mode item unless the script asked for the
// extended menu or uses auto mode, and the volume item unless it asked for the
// extended menu.
void trim_standard_menu() {
  platform::MenuHandle bar = app.menu;
  bool remove_automode = !interp.ext_menu_items && !input.automode_allowed;
  bool remove_volume = !interp.ext_menu_items;
  int top_items = std::min(kMenuPositionsExamined, platform::menu_item_count(bar));
  if (remove_automode) remove_command_item(bar, CMD_AUTOMODE);
  for (int top = 0; top < top_items; ++top) {
    platform::MenuHandle popup = platform::menu_popup_at(bar, top);
    if (!popup) continue;
    if (remove_automode) remove_command_item(popup, CMD_AUTOMODE);
    if (remove_volume && platform::menu_command_at(popup, kVolumeItemPosition) == CMD_VOLUME) {
      platform::menu_delete_at(popup, kVolumeItemPosition);
      platform::draw_menu_bar();
    }
  }
}

// The layer plug-ins start in both branches: a script-built menu bar is no reason to
// leave them uninitialised.
void cmd_game() {
  if (shell.menu_removed) {
    platform::set_window_menu(0);
    platform::set_client_size(program.ScreenWidth, program.ScreenHeight);
  }
  use_default_font_face();
  interp.game_started = true;
  bool script_menu = install_script_menu();
  initialize_layer_plugins();
  if (!script_menu) trim_standard_menu();
}

void cmd_definereset() {
  stop_all_media(true);
  program.restart_requested = true;
}

}  // namespace

void register_define_end_commands() {
  register_commands({{"definereset", cmd_definereset}, {"game", cmd_game}});
}

}  // namespace tavorin
