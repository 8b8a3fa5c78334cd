// Text out's menu items: the clipboard switch and the ruby form, each a check item
// whose state the game's settings keep (text_to_clipboard=yes|no, text_out_ruby=both|base).
#include "shell/text_out_menu.h"

#include "engine/menu_command_ids.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "text/text_out.h"

namespace tavorin {

namespace {

constexpr const char* kClipboardKey = "text_to_clipboard";
constexpr const char* kRubyKey = "text_out_ruby";

void show_check_marks() {
  platform::menu_check(app.menu, CMD_TEXT_TO_CLIPBOARD, text_out.to_clipboard);
  platform::menu_check(app.menu, CMD_TEXT_OUT_READINGS, text_out.with_readings);
}

}  // namespace

void apply_text_out_settings() {
  text_out.to_clipboard = platform::game_setting(kClipboardKey) == "yes";
  text_out.with_readings = platform::game_setting(kRubyKey) != "base";
  show_check_marks();
}

void toggle_text_out_item(int command) {
  if (command == CMD_TEXT_TO_CLIPBOARD) {
    text_out.to_clipboard = !text_out.to_clipboard;
    platform::remember_game_setting(kClipboardKey, text_out.to_clipboard ? "yes" : "no");
  } else if (command == CMD_TEXT_OUT_READINGS) {
    text_out.with_readings = !text_out.with_readings;
    platform::remember_game_setting(kRubyKey, text_out.with_readings ? "both" : "base");
  }
  show_check_marks();
}

}  // namespace tavorin
