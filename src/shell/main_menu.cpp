// The menu bar the main window starts with.
#include "shell/main_menu.h"

#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

struct Item {
  const char* text;
  int command;
  bool checked;
};

platform::MenuHandle popup_of(std::initializer_list<Item> items) {
  platform::MenuHandle popup = platform::menu_create();
  for (const Item& item : items) {
    platform::menu_insert_item(popup, -1, sjis(item.text), item.command);
    if (item.checked) platform::menu_check(popup, item.command, true);
  }
  return popup;
}

}  // namespace

platform::MenuHandle build_default_menu() {
  using platform::menu_insert_item;
  using platform::menu_insert_popup;
  platform::MenuHandle bar = platform::menu_create();
  menu_insert_popup(
      bar, -1, sjis("画面"),
      popup_of({{"フルスクリーン", CMD_FULLSCREEN, false}, {"ウィンドウ", CMD_WINDOW, true}}));
  menu_insert_popup(bar, -1, sjis("フォント"), popup_of({{"デフォルト", CMD_FONT_DEFAULT, false}}));
  menu_insert_popup(
      bar, -1, sjis("表示形式"),
      popup_of({{"デフォルト", CMD_CLICK_DEFAULT, true}, {"一ページごと", CMD_CLICK_PAGE, false}}));
  menu_insert_popup(bar, -1, sjis("文字速度"),
                    popup_of({{"低速", CMD_TEXT_SLOW, false},
                              {"普通", CMD_TEXT_MIDDLE, true},
                              {"高速", CMD_TEXT_FAST, false}}));
  menu_insert_popup(bar, -1, sjis("ボリューム"),
                    popup_of({{"オン", CMD_WAVE_ON, true},
                              {"オフ", CMD_WAVE_OFF, false},
                              {"ボリューム", CMD_VOLUME, false}}));
  menu_insert_item(bar, -1, sjis("選択肢まで進む"), CMD_SKIP);
  menu_insert_item(bar, -1, sjis("オートモード"), CMD_AUTOMODE);
  platform::MenuHandle cd = popup_of({{"演奏ドライブ選択", CMD_CD_DRIVE, false}});
  menu_insert_popup(cd, -1, sjis("CD-DA再生"),
                    popup_of({{"オン", CMD_CD_ON, true}, {"オフ", CMD_CD_OFF, false}}));
  menu_insert_popup(bar, -1, sjis("CD-DA"), cd);
  menu_insert_item(bar, -1, sjis("バージョン情報"), CMD_VERSION);
  menu_insert_item(bar, -1, sjis("終了"), CMD_END);
  return bar;
}

platform::MenuHandle font_popup(platform::MenuHandle bar) {
  for (int i = 0; i < platform::menu_item_count(bar); ++i) {
    platform::MenuHandle popup = platform::menu_popup_at(bar, i);
    if (!popup) continue;
    for (int j = 0; j < platform::menu_item_count(popup); ++j)
      if (platform::menu_command_at(popup, j) == CMD_FONT_DEFAULT) return popup;
  }
  return 0;
}

}  // namespace tavorin
