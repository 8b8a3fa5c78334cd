// The menu model: positions, popups and check marks; the debug window's state.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace tavorin {

using namespace platform;

namespace {

TEST(Menu, InsertsAtPositionsAndChecksThroughPopups) {
  init_for_tests();
  MenuHandle bar = menu_create();
  MenuHandle screen = menu_create();
  menu_insert_item(screen, -1, "full", 40002);
  menu_insert_item(screen, 0, "window", 40003);  // before the first
  menu_insert_popup(bar, -1, "screen", screen);
  menu_insert_item(bar, 99, "end", 40001);  // past the end appends
  menu_insert_item(bar, 1, "version", 40005);
  ASSERT_EQ(menu_item_count(bar), 3);
  EXPECT_EQ(menu_popup_at(bar, 0), screen);
  EXPECT_EQ(menu_command_at(bar, 0), 0);
  EXPECT_EQ(menu_command_at(bar, 1), 40005);
  EXPECT_EQ(menu_text_at(bar, 2), "end");
  EXPECT_EQ(menu_command_at(screen, 0), 40003);

  menu_check(bar, 40003, true);
  EXPECT_TRUE(menu_is_checked(bar, 40003));
  EXPECT_FALSE(menu_is_checked(bar, 40002));
  EXPECT_FALSE(menu_is_checked(bar, 12345));

  menu_insert_popup(screen, 0, "itself", screen);  // refused: it would contain itself
  EXPECT_EQ(menu_item_count(screen), 2);

  set_window_menu(bar);
  EXPECT_EQ(window_menu(), bar);
  menu_delete_at(bar, 0);  // the popup goes with its item
  EXPECT_EQ(menu_item_count(bar), 2);
  EXPECT_EQ(menu_item_count(screen), 0);
  menu_insert_popup(bar, 0, "gone", screen);
  EXPECT_EQ(menu_item_count(bar), 2);
  menu_destroy(bar);
  EXPECT_EQ(window_menu(), 0);
  EXPECT_EQ(menu_item_count(bar), 0);
}

// The debug window keeps its text while open; opening it again changes nothing.
TEST(DebugWindow, KeepsItsTextUntilClosed) {
  init_for_tests();
  EXPECT_FALSE(debug_window_open());
  open_debug_window(sjis("デバッグウィンドウ"), sjis("ステップ実行"));
  set_debug_window_text("0.txt line:3");
  open_debug_window("again", "x");
  EXPECT_TRUE(debug_window_open());
  EXPECT_EQ(debug_window_text(), "0.txt line:3");
  EXPECT_FALSE(debug_window_checked());
  close_debug_window();
  EXPECT_FALSE(debug_window_open());
  open_debug_window("t", "c");
  EXPECT_EQ(debug_window_text(), "");
}

}  // namespace

}  // namespace tavorin
