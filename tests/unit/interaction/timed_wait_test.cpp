// Timed waits: `wait` ends only on Enter pressed and released, `delay` also on a
// click, the skip key and skip mode.
#include "headless_input.h"

namespace tavorin {

namespace {

struct TimedCase {
  const char* name;
  const char* events;
  // False runs the case as `wait`, true as `delay`.
  bool breakable;
  int skip_mode;
  const char* result;
  uint32_t ends_at;
};

std::ostream& operator<<(std::ostream& out, const TimedCase& c) { return out << c.name; }

class TimedWait : public HeadlessInput, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWait, EndsAsTheKeysAndMouseTableSays) {
  const TimedCase& c = GetParam();
  play(c.events);
  input.skip_mode = c.skip_mode;
  // The limit is 1000 ms, so the cases that end by time all end at 1000.
  timed_wait(1000, c.breakable);
  EXPECT_EQ(last_result(), c.result);
  EXPECT_NEAR(static_cast<double>(platform::now_ms()), c.ends_at, 3.0);
}

// In these scripts whatever follows the long pause comes after the 1000 ms limit, so it can only
// show up if a wait overruns.
constexpr const char* kClick = "wait 100\nclick\nwait 5000\nclick\n";
constexpr const char* kCtrl = "wait 100\nkeydown ctrl\nwait 5000\nkeyup ctrl\n";
// Return goes down at 100 and up at 150; an end at 150 shows that the release counts and not the
// press.
constexpr const char* kEnter =
    "wait 100\nkeydown Return\nwait 50\nkeyup Return\nwait 5000\nclick\n";
constexpr const char* kSpace = "wait 100\nkey space\nwait 5000\nclick\n";
constexpr const char* kNothing = "wait 5000\nclick\n";

// The same click and Ctrl scripts run with both values of breakable, so the flag alone makes the
// difference. Skip mode ends a `delay` at 0, before any event. Space, which ends a click wait,
// lets a `delay` run its full time.
INSTANTIATE_TEST_SUITE_P(
    Input, TimedWait,
    ::testing::Values(TimedCase{"wait_runs_out", kNothing, false, 0, "time", 1000},
                      TimedCase{"wait_ignores_a_click", kClick, false, 0, "time", 1000},
                      TimedCase{"wait_ignores_ctrl", kCtrl, false, 0, "time", 1000},
                      TimedCase{"wait_ignores_skip_mode", kNothing, false, 1, "time", 1000},
                      TimedCase{"wait_ends_on_enter_released", kEnter, false, 0, "enter", 150},
                      TimedCase{"delay_ends_on_a_click", kClick, true, 0, "click", 100},
                      TimedCase{"delay_ends_on_ctrl", kCtrl, true, 0, "skip", 100},
                      TimedCase{"delay_ends_in_skip_mode", kNothing, true, 1, "skip", 0},
                      TimedCase{"delay_ends_on_enter_released", kEnter, true, 0, "enter", 150},
                      TimedCase{"delay_ignores_space", kSpace, true, 0, "time", 1000}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace tavorin
