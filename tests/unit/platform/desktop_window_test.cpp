// The desktop backend driven by tests/desktop/platform_window.sh under Xvfb: a window
// with a menu bar and a known picture, whose messages are written down for the script
// to check. It runs only when the script names a folder in TAVORIN_DESKTOP_TEST.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/platform.h"

namespace tavorin {

using namespace platform;

namespace {

// Left half red, right half blue, and a green square at (600, 440)–(640, 480).
void paint_picture() {
  int stride = stride_for(640, 24);
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * 480);
  PixelView display{bits.data(), 640, 480, stride};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // A pixel is three bytes in the order blue, green, red. At x = 100 only p[2] is set, for
      // red; at x = 400, y = 100 only p[0], for blue. Inside the square the other two are held at
      // zero, so the green is pure.
      uint8_t* p = display.row(y) + x * 3;
      bool green = x >= 600 && y >= 440;
      p[0] = !green && x >= 320 ? 255 : 0;
      p[1] = green ? 255 : 0;
      p[2] = !green && x < 320 ? 255 : 0;
    }
  repaint_from(display, {0, 0, 640, 480});
}

// The bar holds a popup with the two screen modes, the second one ticked, and a plain item beside
// it. The message loop acts on 40002; the other identifiers just reach the log.
MenuHandle test_menu() {
  MenuHandle bar = menu_create(), screen = menu_create();
  menu_insert_item(screen, -1, sjis("フルスクリーン"), 40002);
  menu_insert_item(screen, -1, sjis("ウィンドウ"), 40003);
  menu_check(screen, 40003, true);
  menu_insert_popup(bar, -1, sjis("画面"), screen);
  menu_insert_item(bar, -1, sjis("終了"), 40001);
  return bar;
}

TEST(DesktopWindow, ShowsThePictureAndDeliversInput) {
  const char* folder = std::getenv("TAVORIN_DESKTOP_TEST");
  if (!folder) GTEST_SKIP() << "run by tests/desktop/platform_window.sh";
  std::string error;
  ASSERT_TRUE(start_backend(BackendKind::Gtk, HeadlessOptions{}, error)) << error;
  ASSERT_TRUE(create_window(640, 480, error)) << error;
  set_window_menu(test_menu());
  set_window_title(sjis("テスト窓"));
  paint_picture();
  show_window(true);
  std::ofstream log(std::string(folder) + "/messages.txt");
  uint32_t start = now_ms();
  bool ready = false, closed = false, debug_shown = false;
  // The loop ends when the closing question is answered with yes, or after 60 seconds, so a script
  // that sends nothing cannot hang the test.
  while (!closed && elapsed_ms(start) < 60000) {
    Message m;
    if (!peek_message(m, true)) {
      sleep_ms(2);
      // The script's signal is given once, when the queue is empty and half a second has passed,
      // so the first messages of the new window have been taken by then.
      if (!ready && elapsed_ms(start) > 500) {
        std::ofstream(std::string(folder) + "/ready") << "ready\n";
        ready = true;
      }
      continue;
    }
    // Each line is flushed as it is written, so the script can read a message while the test is
    // still running.
    log << std::hex << "0x" << m.id << std::dec << " " << m.wparam << " " << m.x << " " << m.y
        << std::endl;
    // What the engine's window procedure does for these, in short.
    if (m.id == WM_COMMAND && m.wparam == 40002) {
      set_menu_bar_visible(false);
      set_fullscreen(true);
    }
    if (m.id == WM_KEYDOWN && m.wparam == VK_ESCAPE) {
      set_fullscreen(false);
      set_menu_bar_visible(true);
    }
    if (m.id == WM_CHAR && m.wparam == 'd') {
      open_debug_window(sjis("デバッグウィンドウ"), sjis("ステップ実行"));
      set_debug_window_text(sjis("0.txt line:1 命令:mov"));
      debug_shown = true;
    }
    // This comes after the handling of a message, as an empty queue goes round the loop earlier.
    // Clearing the flag makes the closing appear once in the log.
    if (debug_shown && !debug_window_open()) {
      log << "debug window closed" << std::endl;
      debug_shown = false;
    }
    if (m.id == WM_CHAR && m.wparam == 't') open_text_field({100, 100, 300, 124}, 12, 20, "x");
    if (m.id == WM_KEYDOWN && m.control == 1 && m.wparam == VK_RETURN) {
      // The text is read before the field is closed.
      log << "field " << sjis_to_utf8(text_field_text()) << std::endl;
      close_text_field();
    }
    if (m.id == WM_CLOSE) {
      BoxAnswer a = message_box(sjis("終了確認"), sjis("終了しますか？"), BoxButtons::YesNo,
                                BoxIcon::Question);
      log << "answer " << (a == BoxAnswer::Yes ? "yes" : "no") << std::endl;
      // Answering no leaves the window open and the loop running.
      closed = a == BoxAnswer::Yes;
    }
  }
  EXPECT_TRUE(closed);
  stop_backend();
  init_for_tests();
}

}  // namespace

}  // namespace tavorin
