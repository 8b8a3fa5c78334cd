// The desktop backend's sound, driven by tests/desktop/audio_disk_output.sh under Xvfb
// with SDL's disk driver: a tone played through the mixer and the SDL device, which the
// script then finds in the file the driver wrote; and the audio pass on its own thread.
// It runs only when the script names the tone's length in TAVORIN_DESKTOP_AUDIO_TEST.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "sound_files.h"

namespace tavorin {

using namespace platform;

namespace {

std::atomic<int> passes{0};
bool count_the_pass() {
  ++passes;
  return true;
}

TEST(DesktopAudio, PlaysAToneThroughTheDevice) {
  const char* tone_ms = std::getenv("TAVORIN_DESKTOP_AUDIO_TEST");
  if (!tone_ms) GTEST_SKIP() << "run by tests/desktop/audio_disk_output.sh";
  std::string error;
  ASSERT_TRUE(start_backend(BackendKind::Gtk, HeadlessOptions{}, error)) << error;
  ASSERT_TRUE(open_audio_output());
  set_audio_pass(count_the_pass);
  int frames = std::atoi(tone_ms) * kMixRate / 1000;
  SourceId tone = create_static_source(PcmSound{sine(frames, kMixChannels, kMixRate, 1000, 16000)});
  set_source_gain(tone, -600);  // half the amplitude
  play_source(tone, false);
  auto started = std::chrono::steady_clock::now();
  while (source_state(tone) == SourceState::Playing &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(source_state(tone), SourceState::Ended);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // some silence after it
  set_audio_pass(nullptr);
  // The pass ran on its own thread about every millisecond while the tone played.
  int counted = passes.load();
  EXPECT_GT(counted, std::atoi(tone_ms) / 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(passes.load(), counted) << "the pass ran after it was removed";
  stop_backend();
}

}  // namespace

}  // namespace tavorin
