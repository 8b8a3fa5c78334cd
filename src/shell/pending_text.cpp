// Stand-ins until the text printer takes the menu settings.
#include "shell/peer_hooks.h"
#include "platform/text_encoding.h"

void set_menu_speed_index(int) {}
void set_click_page_mode(int) {}
void set_menu_font_face(const std::string&) {}
const std::string& default_font_face() { return platform::sjis("ＭＳ ゴシック"); }
void set_default_speed_is_menu_first() {}
TextSpeedSetting text_speed_setting() { return {}; }
void set_text_speed_from_dialog(int) {}
