// The menu bar the main window starts with.
#include "shell/main_menu.h"

#include "platform/language.h"

namespace tavorin {

using platform::own_text;
using platform::translatable;

namespace {

// One entry of a popup before it exists as a menu item. The text stays an untranslated literal,
// marked by translatable(), until popup_of passes it to own_text.
struct Item {
  const char* text;
  int command;
  bool checked;
};

// Adds the items in list order. A mark is set by command number, so the item has to be in the
// popup before menu_check can find it.
platform::MenuHandle popup_of(std::initializer_list<Item> items) {
  platform::MenuHandle popup = platform::menu_create();
  for (const Item& item : items) {
    platform::menu_insert_item(popup, -1, own_text(item.text), item.command);
    if (item.checked) platform::menu_check(popup, item.command, true);
  }
  return popup;
}

}  // namespace

// The marks given here are fixed starting values, not read from any setting; after that the
// handlers in menu_commands.cpp move them.
platform::MenuHandle build_default_menu() {
  using platform::menu_insert_item;
  using platform::menu_insert_popup;
  platform::MenuHandle bar = platform::menu_create();
  menu_insert_popup(bar, -1, own_text("画面"),
                    popup_of({{translatable("フルスクリーン"), CMD_FULLSCREEN, false},
                              {translatable("ウィンドウ"), CMD_WINDOW, true},
                              {translatable("等倍"), CMD_SCALE_1, false},
                              {translatable("2倍"), CMD_SCALE_2, false},
                              {translatable("3倍"), CMD_SCALE_3, false},
                              {translatable("ウィンドウに合わせる"), CMD_SCALE_FIT, false}}));
  // font_popup recognises this popup by CMD_FONT_DEFAULT, so that item has to stay directly inside
  // it.
  menu_insert_popup(bar, -1, own_text("フォント"),
                    popup_of({{translatable("デフォルト"), CMD_FONT_DEFAULT, false}}));
  // The first two items exclude each other; the last two are switched one by one through
  // toggle_text_out_item and keep their own marks.
  menu_insert_popup(
      bar, -1, own_text("表示形式"),
      popup_of({{translatable("デフォルト"), CMD_CLICK_DEFAULT, true},
                {translatable("一ページごと"), CMD_CLICK_PAGE, false},
                {translatable("文章をクリップボードへ送る"), CMD_TEXT_TO_CLIPBOARD, false},
                {translatable("送る文章にルビを添える"), CMD_TEXT_OUT_READINGS, true}}));
  menu_insert_popup(bar, -1, own_text("文字速度"),
                    popup_of({{translatable("低速"), CMD_TEXT_SLOW, false},
                              {translatable("普通"), CMD_TEXT_MIDDLE, true},
                              {translatable("高速"), CMD_TEXT_FAST, false}}));
  menu_insert_popup(bar, -1, own_text("ボリューム"),
                    popup_of({{translatable("オン"), CMD_WAVE_ON, true},
                              {translatable("オフ"), CMD_WAVE_OFF, false},
                              {translatable("ボリューム"), CMD_VOLUME, false}}));
  menu_insert_item(bar, -1, own_text("選択肢まで進む"), CMD_SKIP);
  menu_insert_item(bar, -1, own_text("オートモード"), CMD_AUTOMODE);
  // This popup gets a popup of its own, so CMD_CD_ON and CMD_CD_OFF lie one level deeper than the
  // other items.
  platform::MenuHandle cd = popup_of({{translatable("演奏ドライブ選択"), CMD_CD_DRIVE, false}});
  menu_insert_popup(cd, -1, own_text("CD-DA再生"),
                    popup_of({{translatable("オン"), CMD_CD_ON, true},
                              {translatable("オフ"), CMD_CD_OFF, false}}));
  menu_insert_popup(bar, -1, own_text("CD-DA"), cd);
  menu_insert_item(bar, -1, own_text("バージョン情報"), CMD_VERSION);
  menu_insert_item(bar, -1, own_text("終了"), CMD_END);
  return bar;
}

// Searches by command and not by title, since titles go through own_text. Only items directly
// inside a popup of the bar are looked at, not nested ones.
platform::MenuHandle font_popup(platform::MenuHandle bar) {
  for (int i = 0; i < platform::menu_item_count(bar); ++i) {
    platform::MenuHandle popup = platform::menu_popup_at(bar, i);
    // Entries that are plain commands, such as CMD_SKIP, have no popup to search.
    if (!popup) continue;
    for (int j = 0; j < platform::menu_item_count(popup); ++j)
      if (platform::menu_command_at(popup, j) == CMD_FONT_DEFAULT) return popup;
  }
  return 0;
}

}  // namespace tavorin
