// The step timing of the BGM fades and the ducking step, on the values where their
// rules turn.
#include <gtest/gtest.h>

#include "sound/audio_thread.h"
#include "sound/fades.h"

namespace tavorin {

namespace {

TEST(FadeStepping, SpreadsTheTimeOverTheLevelsAndAnEighthOfItWhileSkipping) {
  struct Case {
    int total_ms, levels;
    bool skipping;
    int step_ms;
  } cases[] = {
      {1000, 100, false, 10}, {1000, 50, false, 20}, {1000, 100, true, 1},
      {800, 100, true, 1},    {50, 100, false, 0},   {1000, 0, false, 10},  // nothing to pass
      {0, 100, false, 10},                                                  // no time
  };
  for (const Case& c : cases) {
    FadeStepping stepping = fade_stepping(c.total_ms, c.levels, c.skipping);
    EXPECT_EQ(stepping.step_ms, c.step_ms) << c.total_ms << " ms over " << c.levels;
    EXPECT_EQ(stepping.increment, 1);
  }
}

TEST(FadeStepping, AStepThatOverrunsDoublesTheIncrementAndTheLengthAndSleeps1Ms) {
  FadeStepping stepping = fade_stepping(1000, 100, false);
  EXPECT_EQ(after_fade_step(stepping, 3), 7);  // the rest of the step
  EXPECT_EQ(after_fade_step(stepping, 10), 0);
  EXPECT_EQ(stepping.increment, 1);
  EXPECT_EQ(after_fade_step(stepping, 11), 1);
  EXPECT_EQ(stepping.increment, 2);
  EXPECT_EQ(stepping.step_ms, 20);
  EXPECT_EQ(after_fade_step(stepping, 25), 1);
  EXPECT_EQ(stepping.increment, 4);
  EXPECT_EQ(stepping.step_ms, 40);
}

TEST(DuckedLevel, StepsByTwoTowardsHalfTheBaseVolumeAndBack) {
  struct Case {
    int current, base;
    bool voice;
    int next;
  } cases[] = {
      {0, 0, true, 2},
      {48, 0, true, 50},
      {50, 0, true, 50},  // half of 100 reached
      {40, 40, true, 42},
      {68, 40, true, 70},
      {70, 40, true, 70},
      {69, 40, true, 71},  // past half by one step: it stops beyond, as the rule is written
      {95, 90, true, 95},  // half of 10 is 5: reached
      {93, 90, true, 95},
      {80, 0, true, 80},  // quieter than half already: it stays
      // A step that would leave less than a quarter of the base volume goes to half
      // instead: from the base 99, 101 would be past silence.
      {99, 99, true, 100},
      {50, 0, false, 48},
      {1, 0, false, 0},
      {0, 0, false, 0},
      {30, 40, false, 40},  // below the base: up to it at once
  };
  for (const Case& c : cases)
    EXPECT_EQ(ducked_level(c.current, c.base, c.voice), c.next)
        << c.current << " over base " << c.base << (c.voice ? " with a voice" : "");
}

}  // namespace

}  // namespace tavorin
