// Menu bar: a small model of popups and items with command numbers and check marks,
// drawn natively by the desktop backend. Choosing an item posts WM_COMMAND(command).
//
// Handles are small integers; 0 is "no menu". Positions count from 0; inserting at a
// position shifts the items behind it, as the Windows menu calls do.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

using MenuHandle = int;

MenuHandle menu_create();            // an empty menu (a bar or a popup)
void menu_destroy(MenuHandle menu);  // with its submenus
// Inserts before `position` (-1 or past the end = append). Text is Shift-JIS.
void menu_insert_item(MenuHandle menu, int position, const std::string& text, int command);
void menu_insert_popup(MenuHandle menu, int position, const std::string& text, MenuHandle popup);
void menu_delete_at(MenuHandle menu, int position);  // a popup is destroyed with it
int menu_item_count(MenuHandle menu);
int menu_command_at(MenuHandle menu, int position);       // 0 for a popup
MenuHandle menu_popup_at(MenuHandle menu, int position);  // 0 when the item is no popup
std::string menu_text_at(MenuHandle menu, int position);
// Check marks, by command number, searched through the menu and its submenus.
void menu_check(MenuHandle menu, int command, bool checked);
bool menu_is_checked(MenuHandle menu, int command);

// The window's menu bar (0 = none) and whether it is shown. In full screen it is shown
// as an overlay at the top of the picture, which does not move.
void set_window_menu(MenuHandle bar);
MenuHandle window_menu();
void set_menu_bar_visible(bool visible);
bool menu_bar_visible();
// Redraws the native menu bar after the model changed.
void draw_menu_bar();

}  // namespace platform

}  // namespace tavorin
