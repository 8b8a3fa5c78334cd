// The commands of the right click and the system menu: what the right click does, the
// menu's rows, its look and sounds, the slot menu's words, and `systemcall`.
#include <map>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/menu_command_ids.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "platform/platform.h"
#include "text/layout.h"
#include "text/printer.h"

namespace tavorin {

namespace {

// Handlers for the script commands that configure the right click and the system menu, and for
// those that open the menu or reset the run. Each handler reads its operands from the current
// script position, so the order of its reads and commas is the command's syntax. Most only store
// what they read in shared settings for later use, while the systemcall and reset handlers act at
// once. The handlers become reachable by name once register_system_menu_commands has run.
constexpr int kModeLookback = -1, kModeNothing = -2, kModeMenu = 1, kModeSubroutine = 2;

[[noreturn]] void error(const char* message) {
  report_error(platform::sjis("エラー"), platform::sjis(message));
}

// After a comma, or at the end of the line: the next operand, if any.
bool another_operand() {
  // Without a comma only the blanks are consumed, so whatever follows stays unread for the caller.
  skip_blanks();
  if (script_byte() != ',') return false;
  expect_comma();
  return true;
}

int read_hash_colour(const char* message) {
  skip_blanks();
  if (script_byte() != '#') error(message);
  // read_color gets a pointer and does not move the script position, so the position is advanced
  // by hand past the '#' and six characters: a '#' at 40 is read from 41 and leaves the position
  // at 47.
  int colour = read_color(script.ScriptImage.c_str() + script.ScriptPos + 1);
  script.ScriptPos += 7;
  skip_blanks();
  return colour;
}

// The words differ from those of systemcall: "lookback2" and "end" are accepted only here,
// "loaddlg" and "savedlg" only there.
const std::map<std::string, int>& rmenu_actions() {
  static const std::map<std::string, int> actions = {{"lookback", ACTION_LOOKBACK},
                                                     {"lookback2", ACTION_LOOKBACK2},
                                                     {"windowerase", ACTION_WINDOW_ERASE},
                                                     {"reset", ACTION_RESET},
                                                     {"resetdlg", ACTION_RESET_DIALOG},
                                                     {"skip", ACTION_SKIP},
                                                     {"load", ACTION_LOAD},
                                                     {"save", ACTION_SAVE},
                                                     {"end", ACTION_END}};
  return actions;
}

void cmd_rmenu() {
  menu_flags.rclick_mode = kModeMenu;
  auto& items = system_menu_settings.MenuItems;
  // A new rmenu replaces the earlier rows instead of adding to them; the loop below then needs at
  // least one label and action pair.
  items.clear();
  do {
    MenuItem item;
    item.label = read_string_operand();
    expect_comma();
    std::string word = read_word();
    auto found = rmenu_actions().find(word);
    if (found == rmenu_actions().end()) error("rmenu命令へのパラメータが間違っています。");
    item.action = found->second;
    items.push_back(std::move(item));
  } while (another_operand());
}

void cmd_rgosub() {
  menu_flags.rclick_mode = kModeSubroutine;
  system_menu_settings.rgosub_label = read_label_operand();
}
void cmd_rlookback() { menu_flags.rclick_mode = kModeLookback; }
void cmd_roff() { menu_flags.rclick_mode = kModeNothing; }
// Held apart from rclick_mode, so changing it keeps the mode that another command chose.
void cmd_rmode() { menu_flags.rclick_enabled = read_int_expr(); }

void cmd_systemcall() {
  // Clicks queued before the command must not act on the menu it opens.
  discard_click_messages();
  std::string word = read_word();
  static const std::map<std::string, int> actions = {
      {"lookback", ACTION_LOOKBACK}, {"windowerase", ACTION_WINDOW_ERASE},
      {"reset", ACTION_RESET},       {"resetdlg", ACTION_RESET_DIALOG},
      {"skip", ACTION_SKIP},         {"load", ACTION_LOAD},
      {"save", ACTION_SAVE},         {"loaddlg", ACTION_LOAD_DIALOG}};
  if (word == "rmenu") {
    system_menu(kRightClick);
  } else if (auto found = actions.find(word); found != actions.end()) {
    system_menu(found->second);
  } else if (word == "savedlg") {
    // The string still has to be read, or the script position would stay in front of it.
    read_string_operand();  // the dialog's text: not shown
    another_operand();
    system_menu(ACTION_SAVE_DIALOG);
  } else if (word == "automode") {
    // Only posted here; the switch happens when the message is handled, after this command has
    // moved on.
    platform::post_message(platform::WM_COMMAND, CMD_AUTOMODE);
  } else {
    error("systemcall命令へのパラメータが間違っています。");
  }
  // The request is lowered before the reset runs, so that one request is not answered twice.
  if (interp.menu_reset_requested) {
    interp.menu_reset_requested = false;
    program_hooks.reset_run_state();
  }
  menu_flags.abort_text = false;
}

void cmd_reset() { program_hooks.reset_run_state(); }

void cmd_menusetwindow() {
  MenuTextStyle& s = menu_text_style;
  s.font_w = read_int_expr();
  expect_comma();
  s.font_h = read_int_expr();
  expect_comma();
  // The operand is the gap between characters, not the pitch: width 26 and gap 2 store 28. The
  // font size must therefore be read first, here and for the line pitch.
  s.pitch_x = s.font_w + read_int_expr();
  expect_comma();
  s.pitch_y = s.font_h + read_int_expr();
  expect_comma();
  s.bold = read_int_expr();
  expect_comma();
  s.shadow = read_int_expr();
  if (another_operand()) {
    skip_blanks();
    // The '#' is already checked, so the empty message is never shown; without a colour the tint
    // keeps its value.
    if (script_byte() == '#') s.tint = read_hash_colour("");
  }
}

void cmd_menuselectcolor() {
  const char* message = "menuselectcolorのパラメータが違います。";
  SystemMenuSettings& m = system_menu_settings;
  m.color_selected = read_hash_colour(message);
  expect_comma();
  m.color_unselected = read_hash_colour(message);
  expect_comma();
  m.color_empty = read_hash_colour(message);
}

void cmd_menuselectvoice() {
  SystemMenuSettings& m = system_menu_settings;
  // The array order is the operand order, so the third string goes to voice_over. A new voice
  // needs both an entry here and a higher loop limit.
  std::string* voices[] = {&m.voice_entry,   &m.voice_cancel, &m.voice_over, &m.voice_click,
                           &m.voice_warning, &m.voice_yes,    &m.voice_no};
  for (size_t k = 0; k < 7; ++k) {
    if (k > 0) expect_comma();
    *voices[k] = read_string_operand();
  }
}

void cmd_savename() {
  SystemMenuSettings& m = system_menu_settings;
  m.save_title = read_string_operand();
  expect_comma();
  m.load_title = read_string_operand();
  expect_comma();
  m.slot_word = read_string_operand();
}

}  // namespace

void register_system_menu_commands() {
  register_commands({
      {"rmenu", cmd_rmenu},
      {"rgosub", cmd_rgosub},
      {"rlookback", cmd_rlookback},
      {"roff", cmd_roff},
      {"rmode", cmd_rmode},
      {"systemcall", cmd_systemcall},
      {"reset", cmd_reset},
      {"menusetwindow", cmd_menusetwindow},
      {"menuselectcolor", cmd_menuselectcolor},
      {"menuselectvoice", cmd_menuselectvoice},
      {"savename", cmd_savename},
  });
}

}  // namespace tavorin
