// Buttons, choices and the system menu: what the waits and the printer call.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavorin {

struct MenuFlags {
  int rclick_mode = 0;  // -2 nothing, -1 lookback, 0 window erase, 1 menu, 2 subroutine
  int rclick_enabled = 1;
  bool abort_text = false;
};
extern MenuFlags menu_flags;

// The system actions, as `rmenu` rows and `systemcall` name them.
enum MenuAction : int {
  ACTION_LOOKBACK = 0,
  ACTION_WINDOW_ERASE = 1,
  ACTION_LOAD = 2,
  ACTION_SAVE = 3,
  ACTION_RESET = 4,
  ACTION_SKIP = 5,
  ACTION_SAVE_DIALOG = 6,
  ACTION_LOAD_DIALOG = 7,
  ACTION_LOOKBACK2 = 8,
  ACTION_RESET_DIALOG = 9,
  ACTION_END = 10,
};
constexpr int kRightClick = -1;

struct MenuItem {
  std::string label;
  int action = 0;
};

struct SystemMenuSettings {
  // The engine's state, under its established names.
  std::vector<MenuItem> MenuItems;  // of `rmenu`; it grows past 50 rows
  std::string rgosub_label;
  int color_selected = 0xFFFFFF, color_unselected = 0xAAAAAA, color_empty = 0x555599;
  // entry, cancel, mouse-over, click, warning, yes, no
  std::string voice_entry, voice_cancel, voice_over, voice_click, voice_warning;
  std::string voice_yes, voice_no;                // kept across engine passes
  std::string save_title, load_title, slot_word;  // Shift-JIS
  bool menu_running = false;
};
extern SystemMenuSettings system_menu_settings;

// The right click or Escape in a click wait or a choice (kRightClick), or a system action
// started by `systemcall`.
void system_menu(int action = kRightClick);
// The text window hidden until the next click, as the right-click erase hides it, for a
// click wait or a choice where the right click would open something.
void hide_window_on_request();

// The list of save slots in the game screen: the chosen slot index (0-based) and its
// name, or nullopt when cancelled or a reset was asked for.
struct SlotChoice {
  int index = 0;
  std::string name;
};
std::optional<SlotChoice> slot_menu(bool saving);
// A yes/no question in the middle of the screen: 1 yes, 0 no, -1 cancelled or reset.
int confirm_prompt(const std::string& question);

// The slot line's text of slot `i` (1-based) of `count`, its date or the dashes.
std::string slot_line(int i, int count, bool& exists);

void system_menu_pass_defaults();
void system_menu_run_reset();
void register_system_menu_commands();
void register_dialog_commands();

}  // namespace tavorin
