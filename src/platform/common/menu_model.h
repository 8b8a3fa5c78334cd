// The menu model behind menu.h, read by the desktop backend to build the native bar.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"

namespace tavorin {

namespace platform {

struct MenuItem {
  std::string text;  // Shift-JIS
  int command = 0;
  MenuHandle popup = 0;
  bool checked = false;
};

// The items of a menu; nullptr for a handle that is not (or no longer) a menu.
const std::vector<MenuItem>* menu_items(MenuHandle menu);
void reset_menus();

}  // namespace platform

}  // namespace tavorin
