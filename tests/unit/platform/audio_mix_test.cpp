// The mixer in headless: gains, the start frame of a source, ends, loops, the gapless
// join, stops, clipping and the audio pass, measured in the --audio-out file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "headless_mix.h"
#include "platform/platform.h"

namespace tavorin {

using namespace platform;

namespace {

// The size is in frames; every channel of a frame gets the same value, so the left channel alone
// tells the level.
std::vector<int16_t> constant(size_t frames, int16_t value) {
  return std::vector<int16_t>(frames * kMixChannels, value);
}

// Stereo frames whose value counts 1, 2 … `length` and starts again.
std::vector<int16_t> ramp(size_t length) {
  std::vector<int16_t> s;
  // Counting from 1 keeps the first frame apart from silence, and each value tells which frame of
  // the sound is heard. The length must stay within 32767 to fit a sample.
  for (size_t i = 0; i < length; ++i) s.insert(s.end(), kMixChannels, static_cast<int16_t>(i + 1));
  return s;
}

// The samples are moved into the source, which is made but not played, so a test chooses the
// millisecond of its start.
SourceId source_of(std::vector<int16_t> samples) {
  return create_static_source(PcmSound{std::move(samples)});
}

using HeadlessMix = HeadlessMixTest;

// Amplitude changes tenfold every 20 dB, which is 2000 hundredths: -600 turns 20000 into 10024.
// From -9999 down the result is set to silence and not computed.
int expected_level(int value, int hundredths_db) {
  if (hundredths_db <= -9999) return 0;
  return static_cast<int>(std::lrint(value * std::pow(10.0, hundredths_db / 2000.0)));
}

// Each gain has 10 ms to itself, because its source is destroyed before the next one starts. Row
// 2, for example, is read at frame 2 * 441 + 200 = 1082.
TEST_F(HeadlessMix, AGainInHundredthsOfADecibelScalesTheSound) {
  const int gains[] = {0, -25, -600, -2500, -5000, -9998, -9999, -10000};
  for (int gain : gains) {
    SourceId s = source_of(constant(44100, 20000));
    set_source_gain(s, gain);
    play_source(s, false);
    sleep_ms(10);
    destroy_source(s);
  }
  std::vector<int> mix = left_channel();
  for (size_t row = 0; row < std::size(gains); ++row)
    EXPECT_EQ(mix[row * 441 + 200], expected_level(20000, gains[row])) << gains[row];
}

// Neither 500 nor -10001 may change anything, not even to the nearest limit, so three steps in a
// row stay at 10024. The valid 0 at the end shows that the gain can still be changed.
TEST_F(HeadlessMix, AGainAboveFullOrBelowSilenceIsRefusedAndTheOldOneKept) {
  SourceId s = source_of(constant(44100, 20000));
  play_source(s, false);
  set_source_gain(s, -600);
  sleep_ms(10);
  set_source_gain(s, 500);
  sleep_ms(10);
  set_source_gain(s, -10001);
  sleep_ms(10);
  set_source_gain(s, 0);
  sleep_ms(10);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[200], expected_level(20000, -600));
  EXPECT_EQ(mix[441 + 200], expected_level(20000, -600));
  EXPECT_EQ(mix[882 + 200], expected_level(20000, -600));
  EXPECT_EQ(mix[1323 + 200], 20000);
}

TEST_F(HeadlessMix, ASourceBeginsAtTheFirstFrameOfTheMillisecondItWasPlayedIn) {
  sleep_ms(10);
  Message ignored;
  for (int i = 0; i < 7; ++i) peek_message(ignored, true);  // 0.7 ms more: still ms 10
  ASSERT_EQ(now_ms(), 10u);
  // Millisecond 10 begins at frame 441, so the 100 frames fill 441 to 540.
  play_source(source_of(constant(100, 1000)), false);
  sleep_ms(5);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[440], 0);
  EXPECT_EQ(mix[441], 1000);
  EXPECT_EQ(mix[540], 1000);
  EXPECT_EQ(mix[541], 0);
}

// The pass takes no arguments, so the test hands it the source and gets the time back through
// these two. A zero in ended_at means that the end has not been seen.
SourceId watched = kNoSource;
uint32_t ended_at = 0;
bool note_the_end() {
  // Only the first sighting is kept; later passes find the source still ended and must not move
  // the time.
  if (ended_at == 0 && source_state(watched) == SourceState::Ended) ended_at = now_ms();
  return true;
}

TEST_F(HeadlessMix, AOneShotEndsAfterItsLastFrameAndThePassSeesItAtTheNextMillisecond) {
  watched = source_of(constant(1000, 3000));
  ended_at = 0;
  set_audio_pass(note_the_end);
  play_source(watched, false);
  EXPECT_EQ(source_state(watched), SourceState::Playing);
  sleep_ms(30);
  // Frame 999 is in millisecond 22 (frames 970–1013), so the pass at 23 sees the end.
  EXPECT_EQ(ended_at, 23u);
  EXPECT_EQ(source_state(watched), SourceState::Ended);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[999], 3000);
  EXPECT_EQ(mix[1000], 0);
}

// The 2205 frames hold 22 rounds and five frames more, so a gap or a repeated sample at any of the
// joins would shift the count.
TEST_F(HeadlessMix, ALoopRepeatsWithoutAGapAndNeverEnds) {
  SourceId s = source_of(ramp(100));
  play_source(s, true);
  sleep_ms(50);
  EXPECT_EQ(source_state(s), SourceState::Playing);
  std::vector<int> mix = left_channel();
  for (int i = 0; i < 2205; ++i) ASSERT_EQ(mix[i], i % 100 + 1) << "frame " << i;
}

TEST_F(HeadlessMix, TheJoinStartsTheSecondSoundOnTheSampleAfterTheFirstEnds) {
  SourceId intro = source_of(constant(1000, 7000));
  SourceId loop = source_of(ramp(100));
  play_source(intro, false);
  sleep_ms(5);  // joined while the introduction plays
  play_after(intro, loop, true);
  // A joined source already counts as playing while it waits for its turn.
  EXPECT_EQ(source_state(loop), SourceState::Playing);
  sleep_ms(50);
  EXPECT_EQ(source_state(intro), SourceState::Ended);
  EXPECT_EQ(source_state(loop), SourceState::Playing);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[999], 7000);
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(mix[1000 + k], k % 100 + 1) << "frame " << 1000 + k;
}

// Two milliseconds are 88.2 frames, so both sounds start at frame 88. Their sum of 540 shows that
// neither waited, whether the first handle was unplayed or kNoSource.
TEST_F(HeadlessMix, AJoinAfterASoundThatIsNotPlayingStartsAtOnce) {
  SourceId never_played = source_of(constant(1000, 7000));
  sleep_ms(2);
  play_after(never_played, source_of(constant(10, 500)), false);
  play_after(kNoSource, source_of(constant(10, 40)), false);
  sleep_ms(2);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[87], 0);
  EXPECT_EQ(mix[88], 540);
  EXPECT_EQ(mix[98], 0);
}

// The stop at 5 ms falls at 220.5 frames, so frame 219 still sounds and 220 is silent. The waiting
// source is stopped along with it and must not start when the first would have ended.
TEST_F(HeadlessMix, StoppingSilencesFromThatMillisecondAndCancelsTheJoinWaitingOnIt) {
  SourceId first = source_of(constant(1000, 7000));
  SourceId second = source_of(constant(1000, 100));
  play_source(first, false);
  play_after(first, second, false);
  sleep_ms(5);
  stop_source(first);
  EXPECT_EQ(source_state(first), SourceState::Stopped);
  EXPECT_EQ(source_state(second), SourceState::Stopped);
  sleep_ms(30);
  EXPECT_EQ(source_state(second), SourceState::Stopped);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[219], 7000);
  for (size_t i = 220; i < mix.size(); ++i) ASSERT_EQ(mix[i], 0) << "frame " << i;
}

// The ramp is over after about 2.3 ms. The second play starts at frame 220 and the third at 264,
// so only the first 44 values are heard between them.
TEST_F(HeadlessMix, PlayingAgainStartsOverAndClearsTheEnd) {
  SourceId s = source_of(ramp(100));
  play_source(s, false);
  sleep_ms(5);
  EXPECT_EQ(source_state(s), SourceState::Ended);
  play_source(s, false);
  EXPECT_EQ(source_state(s), SourceState::Playing);
  sleep_ms(1);
  play_source(s, false);  // from the start again, while it plays
  sleep_ms(5);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[220], 1);
  EXPECT_EQ(mix[263], 44);
  EXPECT_EQ(mix[264], 1);
}

// Each pair lasts exactly its 10 ms. The sums are 35000, -15000 and -35000, so the outer two are
// held at the limits, where plain sixteen-bit arithmetic would wrap round.
TEST_F(HeadlessMix, SourcesAddUpAndTheSumIsClippedToSixteenBits) {
  play_source(source_of(constant(441, 20000)), false);
  play_source(source_of(constant(441, 15000)), false);
  sleep_ms(10);
  play_source(source_of(constant(441, -20000)), false);
  play_source(source_of(constant(441, 5000)), false);
  sleep_ms(10);
  play_source(source_of(constant(441, -20000)), false);
  play_source(source_of(constant(441, -15000)), false);
  sleep_ms(10);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[100], 32767);
  EXPECT_EQ(mix[441 + 100], -15000);
  EXPECT_EQ(mix[882 + 100], -32768);
}

TEST_F(HeadlessMix, ADestroyedHandleIsIgnoredAndItsSlotServesAgain) {
  SourceId s = source_of(constant(44100, 1000));
  play_source(s, true);
  destroy_source(s);
  EXPECT_EQ(source_state(s), SourceState::Stopped);
  // These calls use the old handle and must not reach the new source: with the gain applied to it,
  // frame 10 would hold 5 instead of 10.
  play_source(s, true);
  set_source_gain(s, -600);
  SourceId next = source_of(constant(44100, 10));
  EXPECT_NE(next, s);
  play_source(next, false);
  sleep_ms(2);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[10], 10);
}

TEST_F(HeadlessMix, TheFileLastsAsLongAsTheRunSilentWhereNothingPlays) {
  sleep_ms(1234);
  Message ignored;
  for (int i = 0; i < 3; ++i) peek_message(ignored, true);
  play_source(source_of(constant(44100, 99)), false);
  std::vector<int> mix = left_channel();
  // 1234.3 ms: the sound began at frame floor(1234 × 44.1) and sounds to the end.
  ASSERT_EQ(mix.size(), static_cast<size_t>(1234.3 * 44.1));
  EXPECT_EQ(mix[54418], 0);
  EXPECT_EQ(mix[54419], 99);
  EXPECT_EQ(mix.back(), 99);
}

std::vector<uint32_t> pass_times;
bool note_the_time() {
  pass_times.push_back(now_ms());
  return true;
}

// The pass is set at 3 ms, so 4 is its first. The sleep brings it to 7 and the pumps to 9.5, which
// adds 8 and 9. Once removed it does not see 10.
TEST_F(HeadlessMix, ThePassRunsOnceForEveryMillisecondAtThatMillisecond) {
  pass_times.clear();
  sleep_ms(3);
  set_audio_pass(note_the_time);
  sleep_ms(4);
  Message ignored;
  for (int i = 0; i < 25; ++i) peek_message(ignored, true);  // 2.5 ms in pumps
  set_audio_pass(nullptr);
  sleep_ms(5);
  EXPECT_EQ(pass_times, (std::vector<uint32_t>{4, 5, 6, 7, 8, 9}));
}

}  // namespace

}  // namespace tavorin
