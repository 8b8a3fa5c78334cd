// The debug window's text: the command line and the variable lines under it, the
// limit of what the text keeps, closing and opening again; errorsave's save.
#include <gtest/gtest.h>

#include "engine/debug_window.h"
#include "engine/engine_hooks.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"
#include "test_game.h"

namespace tavorin {

using platform::sjis;

namespace {

class DebugWindow : public testing::Test {
 protected:
  void TearDown() override {
    platform::close_debug_window();
    debug_trace_on = 0;
  }
  static std::string text_utf8() { return platform::sjis_to_utf8(platform::debug_window_text()); }
};

TEST_F(DebugWindow, ShowsTheCommandRunLastWithItsFileLineAndSource) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ncreatedebugwindow\ngame\n*start\nmov %0,5\nmov %1,%0 :mov $2,$3\nend\n", [] {});
  EXPECT_EQ(run.status, 0);
  // The text as the last command, `end`, left it.
  EXPECT_EQ(text_utf8(), "0.txt line:7 命令:end\r\n> end");
  EXPECT_TRUE(debug_trace_on);
}

TEST_F(DebugWindow, AVariableReadAddsItsLineUnderTheCommand) {
  reset_script_image();
  script.ScriptImage = sjis("*start\nmov %1,%0\n") + std::string(1, '\0');
  for (int& end : script.ScriptFileEnds) end = static_cast<int>(script.ScriptImage.size());
  vars.NumVars[0] = 5;
  open_debug_window();
  script.ScriptPos = 10;  // after the command's name
  debug_trace_command("mov");
  script.ScriptPos = 14;  // at %0
  EXPECT_EQ(read_int_term(), 5);
  EXPECT_EQ(text_utf8(), "0.txt line:2 命令:mov\r\n> mov %1,%0\r\n数字変数%0へアクセス：値5");
  reset_script_image();
}

// The text read back is its first 999 bytes, to which each new line is added: once the
// text is longer, each new line takes the place of the one after the limit.
TEST_F(DebugWindow, OnceTheTextPassesItsLimitEachLineReplacesTheLastOne) {
  platform::open_debug_window("t", "c");
  debug_trace_on = 1;
  struct Case {
    size_t before;
    size_t after;  // the text's length with a line of 10 bytes added
  } cases[] = {{0, 12}, {980, 992}, {998, 1010}, {999, 1011}, {1011, 1011}, {5000, 1011}};
  for (const auto& c : cases) {
    platform::set_debug_window_text(std::string(c.before, 'a'));
    debug_log("0123456789");
    std::string text = platform::debug_window_text();
    EXPECT_EQ(text.size(), c.after) << c.before;
    EXPECT_EQ(text.substr(text.size() - 12), "\r\n0123456789") << c.before;
  }
  // A double-byte character is never cut in half.
  platform::set_debug_window_text(std::string(998, 'a') + sjis("変") + "b");
  debug_log("x");
  EXPECT_EQ(platform::debug_window_text(), std::string(998, 'a') + "\r\nx");
}

TEST_F(DebugWindow, ClosingItStopsTheTracingAndItCanBeOpenedAgain) {
  open_debug_window();
  ASSERT_TRUE(platform::debug_window_open());
  platform::set_debug_window_text("kept");
  open_debug_window();  // already open: nothing changes
  EXPECT_EQ(platform::debug_window_text(), "kept");
  platform::close_debug_window();  // the user closes it
  debug_log("nothing");
  EXPECT_FALSE(debug_trace_on);
  EXPECT_FALSE(debug_step_checked());
  open_debug_window();
  EXPECT_TRUE(debug_trace_on);
  EXPECT_TRUE(platform::debug_window_open());
  EXPECT_EQ(platform::debug_window_text(), "");
}

TEST(ErrorSave, AScriptErrorSavesToSlot999FirstOnlyAfterErrorsave) {
  static int saves = 0;
  for (bool errorsave : {false, true}) {
    saves = 0;
    TestGame game;
    std::string define = errorsave ? "errorsave\n" : "";
    GameRun run = game.run_script_text("*define\n" + define + "game\n*start\ngoto *none\n",
                                       [] { engine_hooks.save_for_error = [] { ++saves; }; });
    connect_layers();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error.title, "ラベルエラー");
    EXPECT_EQ(saves, errorsave ? 1 : 0) << errorsave;
  }
}

}  // namespace

}  // namespace tavorin
