// The desktop backend's sound, driven by tests/desktop/audio_disk_output.sh under Xvfb
// with SDL's disk driver: a tone played through the mixer and the SDL device, which the
// script then finds in the file the driver wrote. It runs only when the script names
// the tone's length in TAVORIN_DESKTOP_AUDIO_TEST.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "sound_files.h"

namespace tavorin {

using namespace platform;

namespace {

TEST(DesktopAudio, PlaysAToneThroughTheDevice) {
  const char* tone_ms = std::getenv("TAVORIN_DESKTOP_AUDIO_TEST");
  if (!tone_ms) GTEST_SKIP() << "run by tests/desktop/audio_disk_output.sh";
  std::string error;
  ASSERT_TRUE(start_backend(BackendKind::Gtk, HeadlessOptions{}, error)) << error;
  ASSERT_TRUE(open_audio_output());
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
  stop_backend();
}

}  // namespace

}  // namespace tavorin
