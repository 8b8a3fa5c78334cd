// The main window's procedure: messages become the engine's input flags, the display
// is repainted, timer 1 polls the players, and the menu bar's commands are carried out.
#pragma once

#include <string>
#include <vector>

#include "platform/messages.h"
#include "shell/main_menu.h"

namespace tavorin {

struct ShellWindowState {
  // The engine's state, under its established names.
  bool menu_hidden = false;               // in full screen: the menu bar is detached
  int menu_font_item = CMD_FONT_DEFAULT;  // the font item that carries the check mark
  std::vector<std::string> FontList;      // face names; item command = index + 1 (its ordinal)
  bool custom_cursor = false;             // `mousecursor` set a cursor of its own

  // Kept by this implementation alone:
  bool menu_customised = false;           // `resetmenu` has started a menu of the script's own
  std::string version_text, credit_text;  // the VERSION box
  std::string caption;  // as `caption` last set it (the debug caption "---" comes and goes)
  bool custom_cursor_shown = false;  // the custom cursor is the one shown now
};
extern ShellWindowState window_state;

void window_proc(const platform::Message& m);
void create_main_window();
// The commands of the window, the menu bar and the settings dialogs.
void register_window_commands();
void register_custom_menu_commands();
void register_define_end_commands();  // game, definereset
// When the script built its own menu bar (`resetmenu`): attaches it and posts the
// commands that set its check marks from the current settings, then returns true.
// Returns false when the script kept the standard menu bar.
bool install_script_menu();
// Back to the start values at the start of every engine pass (the menu bar itself lives on).
void window_pass_defaults();

// WM_COMMAND: the menu bar's commands, by number.
void run_menu_command(int command);
// Timer 1, every 10 ms: the players' loops and ends.
void poll_players();
// Copies the whole DisplaySurface to the window.
void repaint_display();
// Full screen and back.
void enter_full_screen();
void leave_full_screen();
// In full screen the menu bar shows while the pointer is in the top 20 pixels.
void follow_pointer_for_menu(int y);
// Shows the cursor that `mousecursor` loaded.
void show_custom_cursor();
// Lists the fixed-pitch Japanese fonts into a popup, before its "デフォルト" item.
void enumerate_fonts_into(int popup);
// Start-up: ticks "デフォルト" and lists the fonts into the menu bar's font menu.
void fill_font_menu();
// Font items carry the commands 1 … kFontItemLimit, one for each listed face.
constexpr int kFontItemLimit = 180;
// The font list (FontList), listed into the popups that wait for it first.
const std::vector<std::string>& font_list();
// A face's position in the font list (FontList), or −1 when it is not there.
int font_list_position(const std::string& face);

}  // namespace tavorin
