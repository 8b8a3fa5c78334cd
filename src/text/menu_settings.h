// The printer settings that the menu bar and the settings dialogs change: the speeds,
// page-at-a-time mode and the font face.
#pragma once

#include <string>

namespace tavorin {

void set_menu_speed_index(int index);  // 0 slow, 1 middle, 2 fast
void set_click_page_mode(bool on);
void set_menu_font_face(const std::string& face);  // the face the font menu chose
const std::string& default_font_face();
void set_default_speed_is_menu_first();
struct TextSpeedSetting {
  int min = 0, max = 100, current = 0;
};
TextSpeedSetting text_speed_setting();
// The text-speed dialog moved: the speed and the first entry of the menu speed table.
void set_text_speed_from_dialog(int speed);

}  // namespace tavorin
