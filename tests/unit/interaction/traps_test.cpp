// The trap check before each statement: which input triggers a trap, what a stopped
// trap remembers, and that an armed timer trap keeps the click trap from being checked.
#include "headless_input.h"

namespace tavorin {

namespace {

TEST_F(HeadlessInput, StoppedClickTrapRemembersTheClick) {
  traps.trap_label = "later";
  // State 1 is an armed trap and state 2 one that has been triggered. Triggering keeps the label
  // and uses up the click flag, so the same click is not seen twice.
  traps.trap_state = 1;
  input.left_click = 1;
  check_traps();
  EXPECT_EQ(traps.trap_state, 2);
  EXPECT_EQ(traps.trap_label, "later");
  EXPECT_EQ(input.left_click, 0);
}

TEST_F(HeadlessInput, QueuedLeftReleaseTriggersAndIsTakenAway) {
  traps.trap_label = "later";
  traps.trap_state = 1;
  // Goes straight into the queue and not through the window procedure, and the click flag is not
  // set here, so the check has to find the release in the queue.
  platform::post_message(platform::WM_LBUTTONUP);
  check_traps();
  EXPECT_EQ(traps.trap_state, 2);
  platform::Message m;
  // Looks for this one message without removing it; finding none shows that the check took it out.
  EXPECT_FALSE(platform::peek_message(m, false, platform::WM_LBUTTONUP, platform::WM_LBUTTONUP));
}

// The two trap flags say which extra inputs may trigger; the next three numbers are the input
// present at the check.
struct TriggerCase {
  const char* name;
  int trap_right, trap_skip;
  int left, right, skip;
  bool triggers;
};

std::ostream& operator<<(std::ostream& out, const TriggerCase& c) { return out << c.name; }

class ClickTrapTrigger : public HeadlessInput, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ClickTrapTrigger, FollowsItsTriggerFlags) {
  const TriggerCase& c = GetParam();
  traps.trap_label = "later";
  traps.trap_state = 1;
  traps.trap_right = c.trap_right;
  traps.trap_skip = c.trap_skip;
  input.left_click = c.left;
  input.right_click = c.right;
  input.skip_mode = c.skip;
  check_traps();
  EXPECT_EQ(traps.trap_state, c.triggers ? 2 : 1);
}

// A left click triggers with both flags at 0. A right click or skip mode leaves the state at 1
// until its own flag is set, and then takes it to 2.
INSTANTIATE_TEST_SUITE_P(Input, ClickTrapTrigger,
                         ::testing::Values(TriggerCase{"left", 0, 0, 1, 0, 0, true},
                                           TriggerCase{"right_without_lr", 0, 0, 0, 1, 0, false},
                                           TriggerCase{"right_with_lr", 1, 0, 0, 1, 0, true},
                                           TriggerCase{"skip_without_trap2", 0, 0, 0, 0, 1, false},
                                           TriggerCase{"skip_with_trap2", 0, 1, 0, 0, 1, true}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HeadlessInput, ArmedTimerTrapKeepsTheClickTrapUnchecked) {
  traps.trap_label = "clicked";
  traps.trap_state = 1;
  traps.timertrap_on = 1;
  traps.timertrap_label = "timer";
  traps.timertrap_state = 1;
  traps.timertrap_deadline = platform::now_ms() + 100;
  // This click would trigger the click trap at once if the timer trap were not armed.
  input.left_click = 1;
  check_traps();
  EXPECT_EQ(traps.trap_state, 1);
  EXPECT_EQ(traps.timertrap_state, 1);
  // Reaches the deadline exactly, and that is enough: the timer trap is due at its deadline, not
  // only after it.
  platform::sleep_ms(100);
  check_traps();
  EXPECT_EQ(traps.timertrap_state, 2);
  EXPECT_EQ(traps.timertrap_label, "timer");
}

}  // namespace

}  // namespace tavorin
