// The click wait: what ends it, when, and what a click does to skip and auto mode.
#include "headless_input.h"

namespace tavorin {

namespace {

// One scripted wait: the events are played from time 0, and the two numbers after them go into the
// input state before the wait begins.
struct ClickCase {
  const char* name;
  const char* events;
  int click_kind;
  int ctrl_alt_skip;
  const char* result;
  uint32_t ends_at;  // virtual ms, within a pump or two
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

// HeadlessInput is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ClickWait : public HeadlessInput, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickWait, EndsAsTheKeysAndMouseTableSays) {
  const ClickCase& c = GetParam();
  // Starts the clock again at 0, which is what makes the end times in the table absolute.
  play(c.events);
  input.ctrl_alt_skip = c.ctrl_alt_skip;
  input.click_kind = c.click_kind;
  click_wait();
  EXPECT_EQ(last_result(), c.result);
  // Each message handled costs one pump; a click at a point is three messages.
  EXPECT_NEAR(static_cast<double>(platform::now_ms()), c.ends_at, 8.0);
  // The wait uses up the click kind, whatever it was and whatever ended the wait, so the next wait
  // does not inherit it.
  EXPECT_EQ(input.click_kind, 0);
}

// With ctrl_alt_skip at 1, Ctrl alone from 100 to 200 ends nothing and the click at 300 does. When
// Alt joins the held Ctrl at 200, the wait ends there as a skip, before the click at 300.
INSTANTIATE_TEST_SUITE_P(
    Input, ClickWait,
    ::testing::Values(ClickCase{"left_click", "wait 100\nclick 10 10\n", 1, 0, "click", 100},
                      ClickCase{"space_typed", "wait 100\nkey space\n", 1, 0, "click", 100},
                      ClickCase{"enter_typed", "wait 100\nkey Return\n", 2, 0, "click", 100},
                      ClickCase{"plain_click", "wait 100\nclick\n", 0, 0, "click", 100},
                      ClickCase{"ctrl_skips", "wait 100\nkeydown ctrl\nwait 500\nkeyup ctrl\n", 1,
                                0, "skip", 100},
                      ClickCase{"ctrl_alone_with_ctrlalt",
                                "wait 100\nkeydown ctrl\nwait 100\nkeyup ctrl\nwait 100\nclick\n",
                                1, 1, "click", 300},
                      ClickCase{"ctrl_alt_with_ctrlalt",
                                "wait 100\nkeydown ctrl\nwait 100\nkeydown alt\nwait 100\nclick\n",
                                1, 1, "skip", 200},
                      ClickCase{"right_click_does_not_end_it",
                                "wait 100\nrclick\nwait 100\nclick\n", 0, 0, "click", 200},
                      ClickCase{"wheel_does_not_end_it",
                                "wait 100\nwheel up\nwait 100\nwheel down\nwait 100\nclick\n", 1, 0,
                                "click", 300}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(HeadlessInput, ClickQueuedBeforeTheWaitIsDiscarded) {
  play("click\nwait 300\nclick\n");
  // Moves the clock past the click at 0, so that it is already queued when the wait begins. Were
  // it kept, the wait would end at about 50 and not at 300.
  platform::sleep_ms(50);
  click_wait();
  EXPECT_EQ(last_result(), "click");
  EXPECT_NEAR(platform::now_ms(), 300.0, 3.0);
}

TEST_F(HeadlessInput, SkipModeEndsTheWaitAtOnce) {
  // The click is a fallback: if skip mode were ignored, the wait would end at 1000 with another
  // result instead of hanging.
  play("wait 1000\nclick\n");
  input.skip_mode = 1;
  input.click_kind = 1;
  click_wait();
  EXPECT_EQ(last_result(), "skip");
  EXPECT_LT(platform::now_ms(), 5u);
}

TEST_F(HeadlessInput, ClickDuringAutoModeOnlyEndsTheMode) {
  play("wait 300\nclick\nwait 300\nclick\n");
  input.automode_on = 1;
  // Longer than the whole script, so auto mode cannot end the wait itself. The click at 300 only
  // turns the mode off, and the one at 600 ends the wait.
  input.automode_time = 5000;
  input.click_kind = 1;
  click_wait();
  EXPECT_EQ(input.automode_on, 0);
  EXPECT_EQ(last_result(), "click");
  EXPECT_NEAR(platform::now_ms(), 600.0, 3.0);
}

struct AutoCase {
  const char* name;
  // A positive value is the whole wait in ms; a negative one is the time for each character of the
  // last text.
  int automode_time;
  int characters;
  uint32_t ends_at;
};

std::ostream& operator<<(std::ostream& out, const AutoCase& c) { return out << c.name; }

class AutoMode : public HeadlessInput, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoMode, WaitsAFixedTimeOrATimePerCharacter) {
  const AutoCase& c = GetParam();
  play("wait 100000\nclick\n");
  input.automode_on = 1;
  input.automode_time = c.automode_time;
  input.last_text_characters = c.characters;
  input.click_kind = 1;
  click_wait();
  EXPECT_EQ(last_result(), "auto");
  EXPECT_NEAR(static_cast<double>(platform::now_ms()), c.ends_at, 3.0);
  // Unlike a click, a wait that runs out in auto mode leaves the mode on, so it also covers the
  // next wait.
  EXPECT_EQ(input.automode_on, 1);
}

// The fixed 1000 ms take no notice of the 7 characters. At -50, 20 characters give 50 * 20 = 1000
// ms, and no characters give no wait at all.
INSTANTIATE_TEST_SUITE_P(Input, AutoMode,
                         ::testing::Values(AutoCase{"fixed", 1000, 7, 1000},
                                           AutoCase{"per_character", -50, 20, 1000},
                                           AutoCase{"no_text", -50, 0, 0}),
                         [](const ::testing::TestParamInfo<AutoCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HeadlessInput, AutoclickEndsTheWaitAndTheSkipKeyDoesNot) {
  // Ctrl goes down at 100 and stays down, yet the wait lasts until the autoclick time of 500.
  play("wait 100\nkeydown ctrl\nwait 100000\nclick\n");
  input.autoclick_on = 1;
  input.autoclick_ms = 500;
  input.click_kind = 1;
  click_wait();
  EXPECT_EQ(last_result(), "autoclick");
  EXPECT_NEAR(platform::now_ms(), 500.0, 3.0);
}

TEST_F(HeadlessInput, ResetEndsTheWait) {
  play("wait 100000\nclick\n");
  program.reset_requested = 1;
  click_wait();
  EXPECT_EQ(last_result(), "reset");
  // The request sits in global state, so it is cleared for tests that do not go through this
  // fixture's setup.
  program.reset_requested = 0;
}

// The window procedure's side: a click while skip or auto mode runs ends both and
// sets no flag; otherwise it sets its flag and the position.
TEST_F(HeadlessInput, ButtonReleaseDuringSkipOnlyEndsTheModes) {
  input.skip_mode = 1;
  input.automode_on = 1;
  platform::Message up;
  up.id = platform::WM_LBUTTONUP;
  up.x = 30;
  up.y = 40;
  window_proc(up);
  EXPECT_EQ(input.skip_mode, 0);
  EXPECT_EQ(input.automode_on, 0);
  EXPECT_EQ(input.left_click, 0);
  // The same message a second time: the first release was spent on ending the modes, so this one
  // counts as a click.
  window_proc(up);
  EXPECT_EQ(input.left_click, 1);
  EXPECT_EQ(input.mouse_x, 30);
  EXPECT_EQ(input.mouse_y, 40);
  up.id = platform::WM_RBUTTONUP;
  window_proc(up);
  EXPECT_EQ(input.right_click, 1);
}

}  // namespace

namespace {

// Uses no fixture and plays no events, so there is no window and no scripted input to end the
// wait. It has to return by itself, and it still clears the click kind.
TEST(ClickWaitWithoutWindow, EndsAtOnce) {
  platform::init_for_tests();
  input.click_kind = 1;
  click_wait();
  EXPECT_EQ(input.click_kind, 0);
  EXPECT_LT(platform::now_ms(), 5u);
}

}  // namespace

}  // namespace tavorin
