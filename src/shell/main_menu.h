// The menu bar of the main window as the program starts with it.
#pragma once

#include "engine/menu_command_ids.h"
#include "platform/menu.h"

namespace tavorin {

// Builds the menu bar with its items and the check marks it starts with.
platform::MenuHandle build_default_menu();
// The "フォント" popup of the menu bar (0 when the script replaced the menu).
platform::MenuHandle font_popup(platform::MenuHandle bar);

}  // namespace tavorin
