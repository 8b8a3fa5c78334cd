// Menus as plain data: popups and items with command numbers and check marks.
#include "platform/common/menu_model.h"

#include <map>

#include "platform/common/backend.h"

namespace tavorin {

namespace platform {

namespace {

// Keeps menus in a map from handle to item list, where a popup item names its submenu by handle
// instead of holding it. Handles count up from 1 and 0 means none, so a handle to a destroyed menu
// simply finds nothing until a reset starts the count again. Edits go through the map and then
// tell the backend, which can read the lists back through menu_items. Destroying a menu takes the
// popups inside it along.
struct MenuState {
  std::map<MenuHandle, std::vector<MenuItem>> menus;
  MenuHandle next_handle = 1;
  MenuHandle bar = 0;
  bool bar_visible = true;
};
MenuState menus;

std::vector<MenuItem>* find(MenuHandle menu) {
  auto it = menus.menus.find(menu);
  return it == menus.menus.end() ? nullptr : &it->second;
}

void changed() { backend().menu_changed(); }

void insert(MenuHandle menu, int position, MenuItem item) {
  auto* items = find(menu);
  if (!items) return;
  // A position outside the list means the end: with three items, both -1 and 7 become 3.
  if (position < 0 || position > static_cast<int>(items->size()))
    position = static_cast<int>(items->size());
  items->insert(items->begin() + position, std::move(item));
  changed();
}

const MenuItem* item_at(MenuHandle menu, int position) {
  auto* items = find(menu);
  if (!items || position < 0 || position >= static_cast<int>(items->size())) return nullptr;
  return &(*items)[position];
}

// Searches depth first and returns the first match. Popup items are entered but not compared
// themselves, so their command 0 is not found. The pointer lasts until its list is next changed.
MenuItem* find_command(MenuHandle menu, int command, int depth = 0) {
  auto* items = find(menu);
  if (!items || depth > 16) return nullptr;  // a popup inserted into itself must not loop
  for (auto& item : *items) {
    if (item.popup) {
      if (MenuItem* inner = find_command(item.popup, command, depth + 1)) return inner;
    } else if (item.command == command) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<MenuItem>* menu_items(MenuHandle menu) { return find(menu); }

void reset_menus() { menus = MenuState{}; }

MenuHandle menu_create() {
  MenuHandle handle = menus.next_handle++;
  menus.menus[handle];
  return handle;
}

void menu_destroy(MenuHandle menu) {
  auto* items = find(menu);
  if (!items) return;
  // The items are moved out and the menu erased before the popups are destroyed, so a chain of
  // popups that leads back here finds the handle gone and stops.
  std::vector<MenuItem> owned = std::move(*items);
  menus.menus.erase(menu);
  for (const auto& item : owned)
    if (item.popup) menu_destroy(item.popup);
  if (menus.bar == menu) menus.bar = 0;
  changed();
}

void menu_insert_item(MenuHandle menu, int position, const std::string& text, int command) {
  insert(menu, position, MenuItem{text, command, 0, false});
}

void menu_insert_popup(MenuHandle menu, int position, const std::string& text, MenuHandle popup) {
  // Refuses only a menu put directly into itself; a longer loop is left to the depth limit in
  // find_command.
  if (popup == menu || !find(popup)) return;
  insert(menu, position, MenuItem{text, 0, popup, false});
}

void menu_delete_at(MenuHandle menu, int position) {
  auto* items = find(menu);
  if (!items || position < 0 || position >= static_cast<int>(items->size())) return;
  // The handle is read before the erase, which ends the item's life, and the popup is destroyed
  // after it, so the backend is not told of a change while the item is still listed.
  MenuHandle popup = (*items)[position].popup;
  items->erase(items->begin() + position);
  if (popup) menu_destroy(popup);
  changed();
}

int menu_item_count(MenuHandle menu) {
  auto* items = find(menu);
  return items ? static_cast<int>(items->size()) : 0;
}

int menu_command_at(MenuHandle menu, int position) {
  const MenuItem* item = item_at(menu, position);
  return item && !item->popup ? item->command : 0;
}

MenuHandle menu_popup_at(MenuHandle menu, int position) {
  const MenuItem* item = item_at(menu, position);
  return item ? item->popup : 0;
}

std::string menu_text_at(MenuHandle menu, int position) {
  const MenuItem* item = item_at(menu, position);
  return item ? item->text : std::string();
}

void menu_check(MenuHandle menu, int command, bool checked) {
  MenuItem* item = find_command(menu, command);
  // An unchanged mark returns early, which spares the backend a needless notice.
  if (!item || item->checked == checked) return;
  item->checked = checked;
  changed();
}

bool menu_is_checked(MenuHandle menu, int command) {
  const MenuItem* item = find_command(menu, command);
  return item && item->checked;
}

void set_window_menu(MenuHandle bar) {
  // An unknown handle takes the bar away.
  menus.bar = find(bar) ? bar : 0;
  changed();
}

MenuHandle window_menu() { return menus.bar; }

void set_menu_bar_visible(bool visible) {
  if (menus.bar_visible == visible) return;
  menus.bar_visible = visible;
  changed();
}

bool menu_bar_visible() { return menus.bar_visible; }

void draw_menu_bar() { changed(); }

}  // namespace platform

}  // namespace tavorin
