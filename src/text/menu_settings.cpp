// The menu's and the dialogs' side of the printer settings: speeds, page mode, the face.
#include "text/menu_settings.h"

#include <algorithm>

#include "text/printer.h"
#include "text/text_window.h"

namespace tavorin {

void set_menu_speed_index(int index) { printer.menu_speed_index = index; }
void set_click_page_mode(bool on) { printer.click_page_mode = on; }
void set_menu_font_face(const std::string& face) { text_settings.chosen_face = face; }
const std::string& default_font_face() { return text_settings.default_face; }
void set_default_speed_is_menu_first() { printer.default_speed_is_menu_first = true; }

// Without `settextspeed` the dialog offers 0–100.
TextSpeedSetting text_speed_setting() {
  TextSpeedSetting setting;
  if (printer.speed_dialog_min != 0 || printer.speed_dialog_max != 0) {
    setting.min = printer.speed_dialog_min;
    setting.max = printer.speed_dialog_max;
  }
  setting.current = text_window.speed;
  return setting;
}

void set_text_speed_from_dialog(int speed) {
  text_window.speed = speed;
  printer.menu_speeds[0] = speed;
}

}  // namespace tavorin
