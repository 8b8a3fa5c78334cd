// A menu bar of the script's own: `resetmenu` starts it empty, `insertmenu` adds items
// at the front (so they appear in the reverse order of their lines), `killmenu` and
// `deletemenu` take parts away.
#include <algorithm>
#include <cctype>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"
#include "sound/sound.h"
#include "text/menu_settings.h"
#include "text/printer.h"

namespace tavorin {

using platform::sjis;

namespace {

// Carries out the script's menu commands on app.menu. resetmenu puts an empty bar in place and
// sets window_state.menu_customised, without which insertmenu refuses to work. insertmenu finds
// its target popup with descend, then adds a command from the keyword table, a font popup or an
// empty popup. Once the define block is over, install_script_menu uses the same flag to tell
// whether the script's bar or the standard one is in force.
struct MenuKeyword {
  const char* keyword;
  int command;
};

// Keywords must be in capitals here, since keyword_command raises the script's word before
// comparing.
const MenuKeyword MenuKeywords[] = {
    {"RESET", CMD_RESET},          {"END", CMD_END},
    {"FULL", CMD_FULLSCREEN},      {"WINDOW", CMD_WINDOW},
    {"VERSION", CMD_VERSION},      {"SKIP", CMD_SKIP},
    {"AUTO", CMD_AUTOMODE},        {"CDDRIVE", CMD_CD_DRIVE},
    {"DWAVEVOLUME", CMD_VOLUME},   {"WAVEON", CMD_WAVE_ON},
    {"WAVEOFF", CMD_WAVE_OFF},     {"CDOFF", CMD_CD_OFF},
    {"TEXTSLOW", CMD_TEXT_SLOW},   {"TEXTMIDDLE", CMD_TEXT_MIDDLE},
    {"TEXTFAST", CMD_TEXT_FAST},   {"CLICKDEF", CMD_CLICK_DEFAULT},
    {"CLICKPAGE", CMD_CLICK_PAGE}, {"KIDOKUON", CMD_KIDOKU_ON},
    {"KIDOKUOFF", CMD_KIDOKU_OFF}, {"TEXTSPEED", CMD_TEXT_SPEED},
    {"AUTOSPEED", CMD_AUTO_SPEED}, {"CDON", CMD_CD_ON},
};

[[noreturn]] void wrong_customisation() {
  report_error(sjis("エラー"), sjis("メニューカスタマイズ指定が間違っています。"));
}

std::string upper(std::string word) {
  // toupper is undefined for negative values, hence the unsigned char parameter.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return word;
}

// 0 means no such keyword, so the caller can go on to "font" and "sub".
int keyword_command(const std::string& keyword) {
  const std::string wanted = upper(keyword);
  for (const MenuKeyword& k : MenuKeywords)
    if (wanted == k.keyword) return k.command;
  return 0;
}

// Follows the front item at each level, which is the popup inserted last: depth 0 is the bar, 1
// its first popup, 2 the first popup inside that. A popup must therefore be filled before a
// sibling goes in front of it. A front item that is no popup ends in the error.
platform::MenuHandle descend(int depth) {
  platform::MenuHandle menu = app.menu;
  for (int i = 0; i < depth; ++i) {
    menu = platform::menu_popup_at(menu, 0);
    if (!menu) wrong_customisation();
  }
  return menu;
}

// The trace shows the menu bar's top-level texts after every change the script makes.
void trace_menu_bar() {
  std::string texts;
  for (int i = 0; i < platform::menu_item_count(app.menu); ++i) {
    if (i) texts += '|';
    texts += platform::menu_text_at(app.menu, i);
  }
  platform::TraceEvent("menu").str("bar", texts);
}

void insert_font_popup(platform::MenuHandle target, const std::string& text) {
  platform::MenuHandle popup = platform::menu_create();
  // This item must exist before the fonts are listed, because each font is inserted at its
  // position.
  platform::menu_insert_item(popup, -1, platform::own_text("デフォルト"), CMD_FONT_DEFAULT);
  platform::menu_check(popup, CMD_FONT_DEFAULT, true);
  platform::menu_insert_popup(target, 0, text, popup);
  enumerate_fonts_into(popup);
}

void cmd_resetmenu() {
  if (window_state.menu_customised)
    report_error(sjis("エラー"), sjis("resetmenuは一度だけしか使えません。"));
  window_state.menu_customised = true;
  platform::MenuHandle old_menu = app.menu;
  app.menu = platform::menu_create();
  // The window gets the new menu before the old one is destroyed, so it never holds a destroyed
  // menu.
  platform::set_window_menu(app.menu);
  if (old_menu) platform::menu_destroy(old_menu);
  trace_menu_bar();
}

void cmd_insertmenu() {
  if (!window_state.menu_customised)
    report_error(sjis("エラー"), sjis("resetmenuを使わないとメニューをカスタムできません。"));
  std::string text = read_string_operand();
  expect_comma();
  std::string keyword = read_word();
  int depth = 0;
  skip_blanks();
  // The depth is optional; without it the item goes into the bar itself.
  if (script_byte() == ',') {
    expect_comma();
    depth = read_int_expr();
  }
  // A wrong depth is reported here, before the menu is changed.
  platform::MenuHandle target = descend(depth);
  if (keyword == "textspeed") set_default_speed_is_menu_first();
  if (int command = keyword_command(keyword)) {
    platform::menu_insert_item(target, 0, text, command);
  } else if (keyword == "font") {
    insert_font_popup(target, text);
  } else if (keyword == "sub") {
    // The popup starts empty; later insertmenu lines fill it by giving a greater depth.
    platform::menu_insert_popup(target, 0, text, platform::menu_create());
  } else {
    wrong_customisation();
  }
  platform::draw_menu_bar();
  trace_menu_bar();
}

// Takes a position in the bar, counted from 0. It does not ask for resetmenu first, so it works on
// the standard bar too.
void cmd_killmenu() {
  platform::menu_delete_at(app.menu, read_int_expr());
  platform::draw_menu_bar();
  trace_menu_bar();
}

// Sets the flag alone; the game command later takes the bar off the window.
void cmd_deletemenu() { shell.menu_removed = true; }

}  // namespace

void register_custom_menu_commands() {
  register_commands({
      {"resetmenu", cmd_resetmenu},
      {"insertmenu", cmd_insertmenu},
      {"killmenu", cmd_killmenu},
      {"deletemenu", cmd_deletemenu},
  });
}

// False leaves the standard menu to the caller, which trims it.
bool install_script_menu() {
  if (!window_state.menu_customised) return false;
  platform::set_window_menu(app.menu);
  // The script's menu learns its check marks from the settings in force, as if the
  // player had chosen each of them.
  auto post = [](int command) { platform::post_message(platform::WM_COMMAND, command); };
  // These messages are queued, so the marks change only when the message loop handles them.
  post(app.full_screen ? CMD_FULLSCREEN : CMD_WINDOW);
  post(wave_on() ? CMD_WAVE_ON : CMD_WAVE_OFF);
  post(interp.kidoku_mode ? CMD_KIDOKU_ON : CMD_KIDOKU_OFF);
  post(cdda_on() ? CMD_CD_ON : CMD_CD_OFF);
  post(printer.click_page_mode ? CMD_CLICK_PAGE : CMD_CLICK_DEFAULT);
  // Relies on the slow, middle and fast commands having consecutive numbers: index 1 posts
  // CMD_TEXT_SLOW + 1. For any other index no speed is posted.
  if (printer.menu_speed_index >= 0 && printer.menu_speed_index <= 2)
    post(CMD_TEXT_SLOW + printer.menu_speed_index);
  window_state.menu_font_item = -1;
  post(CMD_FONT_DEFAULT);
  return true;
}

}  // namespace tavorin
