// The window procedure's message rows and the menu commands with their check marks.
#include <gtest/gtest.h>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/variables.h"
#include "interaction/input.h"
#include "interaction/interaction_layer.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"
#include "text/printer.h"

#include <cstdio>

namespace tavorin {

namespace {

// Feeds hand-built messages straight to the window procedure and checks what each menu command
// leaves behind: check marks, fields of the shared input, interp and program objects, or a message
// in the queue. The fixture builds a new menu and AppContext for each test, and effects can be
// checked as soon as command returns. Where a command posts a message instead of acting, the test
// takes it from the queue and sends it on if it needs the result. The later tests script dialog
// answers through a file, or reset window_state themselves because SetUp leaves it alone.
class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::init_for_tests();
    platform::set_window_proc(window_proc);
    interaction_pass_defaults();
    // This has to come before the menu is built: a fresh context assigned later would wipe
    // app.menu.
    app = AppContext{};
    // The flag outlives a test, and a leftover 1 would let the reset test pass without its
    // command.
    program.reset_requested = 0;
    app.menu = build_default_menu();
    platform::set_window_menu(app.menu);
  }

  // Position fields keep their defaults here, so a test that needs a pointer position builds its
  // own message.
  static void send(uint32_t id, uintptr_t wparam = 0) {
    platform::Message m;
    m.id = id;
    m.wparam = wparam;
    window_proc(m);
  }
  static void command(int number) { send(platform::WM_COMMAND, static_cast<uintptr_t>(number)); }
  static bool checked(int number) { return platform::menu_is_checked(app.menu, number); }

  // The next queued message, if it is a WM_COMMAND: its number, else 0.
  static int posted_command() {
    platform::Message m;
    // Passing true takes messages off the queue, so others ahead of the first WM_COMMAND are
    // dropped; 0 comes back when the queue runs out.
    while (platform::peek_message(m, true))
      if (m.id == platform::WM_COMMAND) return static_cast<int>(m.wparam);
    return 0;
  }
};

TEST_F(MenuCommands, TheMenuStartsWithItsCheckMarks) {
  // No command has been sent yet, so these ticks come from build_default_menu alone.
  for (int on : {CMD_WINDOW, CMD_CLICK_DEFAULT, CMD_TEXT_MIDDLE, CMD_WAVE_ON, CMD_CD_ON})
    EXPECT_TRUE(checked(on)) << on;
  for (int off :
       {CMD_FULLSCREEN, CMD_CLICK_PAGE, CMD_TEXT_SLOW, CMD_TEXT_FAST, CMD_WAVE_OFF, CMD_CD_OFF})
    EXPECT_FALSE(checked(off)) << off;
}

struct CheckCase {
  const char* name;
  int chosen;
  // The other items of the same group, which must have no tick after the choice.
  std::vector<int> unchecked;
};

// GoogleTest finds this operator by the argument's type and prints the case name in failures
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

class CheckGroups : public MenuCommands, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckGroups, TheChosenItemIsTheOnlyOneTicked) {
  command(GetParam().chosen);
  EXPECT_TRUE(checked(GetParam().chosen));
  for (int other : GetParam().unchecked) EXPECT_FALSE(checked(other)) << other;
}

// The last argument turns each name into the test's suffix, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Menu, CheckGroups,
    ::testing::Values(CheckCase{"text_slow", CMD_TEXT_SLOW, {CMD_TEXT_MIDDLE, CMD_TEXT_FAST}},
                      CheckCase{"text_fast", CMD_TEXT_FAST, {CMD_TEXT_SLOW, CMD_TEXT_MIDDLE}},
                      CheckCase{"click_page", CMD_CLICK_PAGE, {CMD_CLICK_DEFAULT}},
                      CheckCase{"wave_off", CMD_WAVE_OFF, {CMD_WAVE_ON}},
                      CheckCase{"cd_off", CMD_CD_OFF, {CMD_CD_ON}},
                      CheckCase{"full_screen", CMD_FULLSCREEN, {CMD_WINDOW}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A refused command must change neither item of the pair, so the default keeps its tick.
TEST_F(MenuCommands, ClickPageIsRefusedWhileAutoclickRuns) {
  input.autoclick_on = 1;
  command(CMD_CLICK_PAGE);
  EXPECT_FALSE(checked(CMD_CLICK_PAGE));
  EXPECT_TRUE(checked(CMD_CLICK_DEFAULT));
}

TEST_F(MenuCommands, ReadSkipItemsSetTheSetting) {
  // Off comes first, so the second check needs a real change from 0 to 1 whatever the setting was
  // before.
  command(CMD_KIDOKU_OFF);
  EXPECT_EQ(interp.kidoku_mode, 0);
  command(CMD_KIDOKU_ON);
  EXPECT_EQ(interp.kidoku_mode, 1);
}

TEST_F(MenuCommands, SkipAndAutoModeStartFromTheMenu) {
  command(CMD_SKIP);
  EXPECT_EQ(input.skip_mode, 1);
  command(CMD_AUTOMODE);
  EXPECT_EQ(input.automode_on, 1);
}

TEST_F(MenuCommands, AltEnterTogglesFullScreenAndBack) {
  command(CMD_TOGGLE_FULLSCREEN);
  // The toggle posts the command that fits the present mode; the test plays the message loop and
  // delivers it.
  int next = posted_command();
  EXPECT_EQ(next, CMD_FULLSCREEN);
  command(next);
  EXPECT_TRUE(platform::is_fullscreen());
  EXPECT_EQ(app.full_screen, 1);
  command(CMD_TOGGLE_FULLSCREEN);
  next = posted_command();
  EXPECT_EQ(next, CMD_WINDOW);
  command(next);
  EXPECT_FALSE(platform::is_fullscreen());
  EXPECT_TRUE(checked(CMD_WINDOW));
  EXPECT_FALSE(checked(CMD_FULLSCREEN));
  EXPECT_TRUE(platform::menu_bar_visible());
}

TEST_F(MenuCommands, InFullScreenTheMenuBarFollowsThePointer) {
  command(CMD_FULLSCREEN);
  EXPECT_TRUE(platform::menu_bar_visible());  // the pointer counts as being at the top at first
  platform::Message move;
  move.id = platform::WM_MOUSEMOVE;
  // The limit lies between 19 and 20: a pointer at 20 hides the bar, and 19 brings it back.
  move.y = 20;
  window_proc(move);
  EXPECT_FALSE(platform::menu_bar_visible());
  move.y = 19;
  window_proc(move);
  EXPECT_TRUE(platform::menu_bar_visible());
}

TEST_F(MenuCommands, ResetQuestionAnsweredYesAsksForTheReset) {
  command(CMD_RESET);
  EXPECT_EQ(program.reset_requested, 1);
}

TEST_F(MenuCommands, EndPostsTheCloseMessage) {
  command(CMD_END);
  platform::Message m;
  // Unlike posted_command, this looks at the very first message, so nothing may be queued ahead of
  // the close.
  ASSERT_TRUE(platform::peek_message(m, true));
  EXPECT_EQ(m.id, platform::WM_CLOSE);
}

TEST_F(MenuCommands, TypedCharacters) {
  input.skip_mode = 1;
  send(platform::WM_CHAR, 'n');
  // The posted CMD_SKIP is never delivered here, so skip mode stays at 0 after the key has ended
  // it.
  EXPECT_EQ(input.skip_mode, 0);
  EXPECT_EQ(posted_command(), CMD_SKIP);
  // The character code, 110 for 'n', is stored in mouse_x.
  EXPECT_EQ(input.mouse_x, 'n');
  send(platform::WM_CHAR, ' ');
  EXPECT_EQ(input.left_click, 1);
  // Cleared by hand, or the click from the space would satisfy the check for the return key.
  input.left_click = 0;
  send(platform::WM_CHAR, '\r');
  EXPECT_EQ(input.left_click, 1);
  input.left_click = 0;
  send(platform::WM_CHAR, 'a');
  EXPECT_EQ(input.left_click, 0);
}

TEST_F(MenuCommands, WheelDeltaBecomesTheLastKeyValue) {
  // The delta travels in the high word: -120 becomes 65416 in 16 bits, and the handler has to read
  // that word as signed to get -120 back. Widening before the shift keeps it from overflowing an
  // int.
  send(platform::WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(-120)) << 16);
  EXPECT_EQ(input.mouse_x, -120);
  EXPECT_EQ(input.last_message, platform::WM_MOUSEWHEEL);
}

}  // namespace

namespace {

// In debug mode the VERSION item asks for a variable number and a value instead.
class DebugDialogs : public MenuCommands {
 protected:
  // Writes one line per dialog answer and starts the headless backend on that file, so it must run
  // before the command that opens the dialogs.
  void answer(const std::string& lines) {
    // One file per test: ctest runs the tests of this fixture side by side.
    path_ = ::testing::TempDir() + "tavorin_debug_dialog_events_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FILE* f = std::fopen(path_.c_str(), "w");
    std::fputs(lines.c_str(), f);
    // Closing flushes the lines to disk before the backend is given the path.
    std::fclose(f);
    platform::HeadlessOptions options;
    options.events_file = path_;
    std::string error;
    ASSERT_TRUE(platform::start_backend(platform::BackendKind::Headless, options, error)) << error;
  }
  void TearDown() override {
    // The program object is shared, so debug mode left on could change what VERSION does in a
    // later test.
    program.debug_mode = 0;
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(DebugDialogs, StoreTheValueInTheVariable) {
  // The first answer is the variable number, the second the value: 7, then -42.
  answer("answer text 7\nanswer text -42\n");
  program.debug_mode = 1;
  vars.NumVars[7] = 0;
  command(CMD_VERSION);
  EXPECT_EQ(vars.NumVars[7], -42);
}

TEST_F(DebugDialogs, RefuseANumberOutsideTheVariables) {
  // If 4096 were cut to its low 12 bits it would become 0, and the 5 would land in NumVars[0], the
  // variable watched here.
  answer("answer text 4096\nanswer text 5\n");
  program.debug_mode = 1;
  int before = vars.NumVars[0];
  command(CMD_VERSION);
  EXPECT_EQ(vars.NumVars[0], before);
}

}  // namespace

namespace {

// A headless run lists the installed fonts only when something asks for them; the
// popup then gets them as a listing at once gives them, and a font command finds them.
TEST_F(MenuCommands, HeadlessListsTheFontsWhenFirstAsked) {
  window_state = ShellWindowState{};
  platform::MenuHandle fonts = font_popup(app.menu);
  // The popup's own items, counted before any font is added; later counts build on this number.
  const int without = platform::menu_item_count(fonts);
  fill_font_menu();
  EXPECT_EQ(platform::menu_item_count(fonts), without);
  EXPECT_TRUE(window_state.FontList.empty());
  const std::vector<std::string> listed = font_list();
  ASSERT_FALSE(listed.empty()) << "the test machine has a fixed-pitch Japanese font";
  EXPECT_EQ(listed, platform::list_fixed_pitch_japanese_fonts(kFontItemLimit));
  ASSERT_EQ(platform::menu_item_count(fonts), without + static_cast<int>(listed.size()));
  for (size_t i = 0; i < listed.size(); ++i) {
    // Fonts stand at the front of the popup, and commands count from 1: the font at position 2 has
    // command 3.
    EXPECT_EQ(platform::menu_text_at(fonts, static_cast<int>(i)), listed[i]);
    EXPECT_EQ(platform::menu_command_at(fonts, static_cast<int>(i)), static_cast<int>(i) + 1);
  }
  // Asked again, nothing is listed twice; a font command after a fresh pass lists them.
  font_list();
  EXPECT_EQ(platform::menu_item_count(fonts), without + static_cast<int>(listed.size()));
  // This forgets the list while the popup keeps its items, so the last count shows that listing
  // afresh adds no second set.
  window_state = ShellWindowState{};
  fill_font_menu();
  command(1);
  EXPECT_TRUE(checked(1));
  EXPECT_EQ(platform::menu_item_count(fonts), without + static_cast<int>(listed.size()));
}

TEST_F(MenuCommands, FontItemsMoveTheCheckMarkFromTheDefault) {
  window_state = ShellWindowState{};
  // List and popup are filled by hand and must agree: command n belongs to FontList[n - 1], so 2
  // is FaceTwo.
  window_state.FontList = {"FaceOne", "FaceTwo"};
  platform::MenuHandle fonts = font_popup(app.menu);
  platform::menu_insert_item(fonts, 0, "FaceOne", 1);
  platform::menu_insert_item(fonts, 1, "FaceTwo", 2);
  // Ticked explicitly, so that the check after command 2 proves the tick was removed.
  platform::menu_check(app.menu, CMD_FONT_DEFAULT, true);
  command(2);
  EXPECT_TRUE(checked(2));
  EXPECT_FALSE(checked(CMD_FONT_DEFAULT));
  command(1);
  EXPECT_TRUE(checked(1));
  EXPECT_FALSE(checked(2));
  command(CMD_FONT_DEFAULT);
  EXPECT_TRUE(checked(CMD_FONT_DEFAULT));
  EXPECT_FALSE(checked(1));
  // Keeps the made-up faces out of later tests, since window_state is shared.
  window_state = ShellWindowState{};
}

}  // namespace

}  // namespace tavorin
