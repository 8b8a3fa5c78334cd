// The menu bar's commands (WM_COMMAND by number) and their check marks.
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "interaction/input.h"
#include "persistence/persistence.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/settings_dialogs.h"
#include "shell/text_out_menu.h"
#include "shell/window_proc.h"
#include "shell/window_scale.h"
#include "sound/sound.h"
#include "text/menu_settings.h"
#include "text/printer.h"

namespace tavorin {

using platform::own_text;

namespace {

// Gives a group of menu items radio behaviour: the chosen one is marked and the others are
// cleared. With the three text speeds and CMD_TEXT_FAST, slow and middle lose their mark and fast
// gets it. A command outside the group would clear them all.
void check_one_of(std::initializer_list<int> group, int chosen) {
  for (int command : group) platform::menu_check(app.menu, command, command == chosen);
}

// Applies the face and moves the mark, remembering the item in window_state because the font items
// are too variable a group for check_one_of.
void choose_font(int item, const std::string& face) {
  set_menu_font_face(face);
  // The old mark goes before the new one is set: choosing the same font twice would otherwise
  // leave it unmarked. Zero or less means no item holds the mark yet.
  if (window_state.menu_font_item > 0)
    platform::menu_check(app.menu, window_state.menu_font_item, false);
  platform::menu_check(app.menu, item, true);
  window_state.menu_font_item = item;
}

// Only the font items' commands need the list.
bool is_font_item(int command) {
  // Font items are numbered from 1 in list order, so with 30 fonts command 30 is the last one, at
  // index 29.
  return command >= 1 && command <= kFontItemLimit &&
         command <= static_cast<int>(font_list().size());
}

// With the read-skip setting on, skipping cannot start on text that has not been read.
bool current_statement_unread() {
  // One bit per script position, lowest bit first; a set bit means read.
  const std::vector<uint8_t>& flags = interp.read_flags;
  if (!interp.kidoku_mode || flags.empty()) return false;
  size_t p = static_cast<size_t>(script.ScriptPos);
  // Positions past the end of the flags count as unread.
  if (p / 8 >= flags.size()) return true;
  // Position 19, for example, is bit 3 of byte 2.
  return ((flags[p / 8] >> (p % 8)) & 1) == 0;
}

// On unread text the request is dropped and skip_mode stays as it was.
void start_skip() {
  if (!current_statement_unread()) input.skip_mode = true;
}

// Page mode cannot be switched on while autoclick_on is set; returning before the marks change
// keeps them true to the mode. Switching it off is not held back.
void set_click_page(bool on) {
  if (on && input.autoclick_on) return;
  set_click_page_mode(on);
  check_one_of({CMD_CLICK_PAGE, CMD_CLICK_DEFAULT}, on ? CMD_CLICK_PAGE : CMD_CLICK_DEFAULT);
}

// The speed index is the distance from CMD_TEXT_SLOW, so the three commands must stay consecutive
// in the order slow, middle, fast, giving 0, 1 and 2.
void set_text_speed_item(int command) {
  set_menu_speed_index(command - CMD_TEXT_SLOW);
  check_one_of({CMD_TEXT_SLOW, CMD_TEXT_MIDDLE, CMD_TEXT_FAST}, command);
}

void set_wave_item(int command) {
  set_wave_on(command == CMD_WAVE_ON);
  check_one_of({CMD_WAVE_ON, CMD_WAVE_OFF}, command);
}

// With the mode off, current_statement_unread returns false and start_skip works on any text.
void set_read_skip_item(int command) {
  interp.kidoku_mode = command == CMD_KIDOKU_ON;
  check_one_of({CMD_KIDOKU_ON, CMD_KIDOKU_OFF}, command);
}

// Whether the player could choose the command from the menu bar.
bool menu_offers(platform::MenuHandle menu, int command) {
  // A null handle ends the recursion: entries without a popup are passed down as 0.
  if (menu == 0) return false;
  for (int i = 0; i < platform::menu_item_count(menu); ++i)
    if (platform::menu_command_at(menu, i) == command ||
        menu_offers(platform::menu_popup_at(menu, i), command))
      return true;
  return false;
}

// Only raises the flag; loops such as play_until_end notice it on their next turn.
void ask_reset() {
  platform::BoxAnswer answer =
      platform::message_box(own_text("リセット確認"), own_text("リセットしますか？"),
                            platform::BoxButtons::YesNo, platform::BoxIcon::Question);
  if (answer == platform::BoxAnswer::Yes) program.reset_requested = true;
}

}  // namespace

// Font items are handled before the switch because their numbers depend on the font list. A number
// that matches nothing is traced and then ignored.
void run_menu_command(int command) {
  platform::TraceEvent("command").num("command", command);
  if (is_font_item(command)) {
    choose_font(command, font_list()[command - 1]);
    return;
  }
  switch (command) {
    case CMD_END:
      platform::post_message(platform::WM_CLOSE);
      break;
    case CMD_FULLSCREEN:
      enter_full_screen();
      break;
    case CMD_WINDOW:
      leave_full_screen();
      break;
    case CMD_FONT_DEFAULT:
      choose_font(CMD_FONT_DEFAULT, default_font_face());
      break;
    case CMD_VERSION:
      show_version_or_debug_dialogs();
      break;
    case CMD_SKIP:
      start_skip();
      break;
    case CMD_CLICK_PAGE:
      set_click_page(true);
      break;
    case CMD_CLICK_DEFAULT:
      set_click_page(false);
      break;
    case CMD_TEXT_SLOW:
    case CMD_TEXT_MIDDLE:
    case CMD_TEXT_FAST:
      set_text_speed_item(command);
      break;
    case CMD_WAVE_ON:
    case CMD_WAVE_OFF:
      set_wave_item(command);
      break;
    case CMD_AUTOMODE:
      input.automode_on = true;
      break;
    case CMD_AUTOMODE_ON_OFF:
      // Switching off works at once, but switching on needs a menu that is still there and still
      // holds CMD_AUTOMODE, at whatever depth.
      if (input.automode_on)
        input.automode_on = false;
      else if (!shell.menu_removed && menu_offers(app.menu, CMD_AUTOMODE))
        input.automode_on = true;
      break;
    case CMD_HIDE_WINDOW:
      input.hide_window_asked = true;
      break;
    case CMD_CD_DRIVE:
      run_cd_drive_dialog();
      break;
    case CMD_CD_ON:
      check_one_of({CMD_CD_ON, CMD_CD_OFF}, CMD_CD_ON);
      switch_cdda_on();
      break;
    case CMD_CD_OFF:
      switch_cdda_off();
      check_one_of({CMD_CD_ON, CMD_CD_OFF}, CMD_CD_OFF);
      break;
    case CMD_VOLUME:
      run_volume_dialog();
      break;
    case CMD_KIDOKU_ON:
    case CMD_KIDOKU_OFF:
      set_read_skip_item(command);
      break;
    case CMD_RESET:
      ask_reset();
      break;
    case CMD_TOGGLE_FULLSCREEN:
      // Posts the matching command instead of calling the function, so the change comes back as an
      // ordinary CMD_WINDOW or CMD_FULLSCREEN.
      platform::post_message(platform::WM_COMMAND, app.full_screen ? CMD_WINDOW : CMD_FULLSCREEN);
      break;
    case CMD_TEXT_SPEED:
      run_text_speed_dialog();
      break;
    case CMD_AUTO_SPEED:
      run_auto_speed_dialog();
      break;
    case CMD_SCALE_1:
    case CMD_SCALE_2:
    case CMD_SCALE_3:
    case CMD_SCALE_FIT:
      choose_window_scale(command);
      break;
    case CMD_TEXT_TO_CLIPBOARD:
    case CMD_TEXT_OUT_READINGS:
      toggle_text_out_item(command);
      break;
    default:
      break;
  }
}

}  // namespace tavorin
