// The font menu: the installed fixed-pitch Japanese fonts, listed before "デフォルト".
#include "engine/speed_paths.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"

namespace tavorin {

namespace {

int position_of(platform::MenuHandle menu, int command) {
  for (int i = 0; i < platform::menu_item_count(menu); ++i)
    if (platform::menu_command_at(menu, i) == command) return i;
  return -1;
}

// Font items from an earlier listing go, so that listing again gives no doubles.
void remove_font_items(platform::MenuHandle menu) {
  for (int i = platform::menu_item_count(menu) - 1; i >= 0; --i) {
    int command = platform::menu_command_at(menu, i);
    if (command >= 1 && command <= kFontItemLimit) platform::menu_delete_at(menu, i);
  }
}

void list_into(int popup) {
  window_state.FontList = platform::list_fixed_pitch_japanese_fonts(kFontItemLimit);
  remove_font_items(popup);
  for (size_t i = 0; i < window_state.FontList.size(); ++i) {
    int before = position_of(popup, CMD_FONT_DEFAULT);
    platform::menu_insert_item(popup, before, window_state.FontList[i], static_cast<int>(i) + 1);
  }
}

// Listing the installed fonts has fontconfig read its whole configuration, a good part
// of a headless run's start-up. Nothing shows a headless menu, so there the popups wait
// for their fonts until something asks for the list: a font command, a face looked up
// (the saved settings, a plug-in). The plain paths list at once.
std::vector<int> popups_to_fill;

bool list_when_asked() { return platform::is_headless() && !plain_paths; }

}  // namespace

void enumerate_fonts_into(int popup) {
  if (!popup) return;
  if (list_when_asked()) {
    popups_to_fill.push_back(popup);
    return;
  }
  list_into(popup);
}

const std::vector<std::string>& font_list() {
  // Popups of a menu destroyed meanwhile are gone from the model and take nothing.
  for (int popup : popups_to_fill) list_into(popup);
  popups_to_fill.clear();
  return window_state.FontList;
}

int font_list_position(const std::string& face) {
  const auto& list = font_list();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == face) return static_cast<int>(i);
  return -1;
}

void fill_font_menu() {
  platform::menu_check(app.menu, CMD_FONT_DEFAULT, true);
  enumerate_fonts_into(font_popup(app.menu));
}

}  // namespace tavorin
