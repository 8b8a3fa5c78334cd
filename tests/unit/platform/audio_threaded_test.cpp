// The mixer on a device thread of its own, as in the desktop: changes reach it through
// the queue, and what a destroyed source held is freed only once the renderer has let
// go of it (the sanitizer builds catch a renderer that reads freed sound).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/common/audio_sources.h"
#include "platform/common/mixer.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "sound_files.h"

namespace tavorin {

using namespace platform;

namespace {

// Plays the part of a sound device: one thread pulls blocks from the mixer until the object goes,
// and keeps the loudest sample it has met. Threaded mode is switched on before the thread starts
// and off only after it has been joined, so no block is rendered in the wrong mode.
class DeviceThread {
 public:
  DeviceThread() {
    set_audio_threaded(true);
    thread_ = std::thread([this] {
      int16_t out[512 * kMixChannels];
      while (running_.load()) {
        mixer_render(out, 512);
        // Only this thread writes the peak, so reading and storing it in two steps loses nothing.
        for (int16_t s : out) loudest_ = std::max<int>(loudest_, std::abs(s));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  ~DeviceThread() {
    running_.store(false);
    thread_.join();
    set_audio_threaded(false);
  }
  int loudest() const { return loudest_.load(); }

 private:
  std::atomic<bool> running_{true};
  std::atomic<int> loudest_{0};
  std::thread thread_;
};

// Asks at least once, then every millisecond, and gives up when the time is over.
template <typename Done>
bool within_seconds(int seconds, Done done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(ThreadedMix, SourcesMadePlayedAndDestroyedWhileTheDeviceRenders) {
  init_for_tests();
  ScratchFolder folder;
  folder.write("bgm.wav", wave_file_16(sine(44100, 2, 44100, 220, 3000), 2, 44100));
  {
    DeviceThread device;
    SourceId bgm = kNoSource;
    for (int round = 0; round < 200; ++round) {
      SourceId a = create_static_source(PcmSound{sine(300, 2, 44100, 440, 4000)});
      SourceId b = create_static_source(PcmSound{sine(300, 2, 44100, 660, 4000)});
      play_source(a, round % 2 == 0);
      play_after(a, b, false);
      set_source_gain(b, -600);
      if (round % 20 == 0) {
        // In the first round this is still kNoSource; later it is the stream that the device is
        // playing.
        destroy_source(bgm);
        std::string error;
        bgm = open_stream(StreamKind::Media, folder / "bgm.wav", error);
        ASSERT_NE(bgm, kNoSource) << error;
        play_source(bgm, true);
      }
      // Stopping here hits a source with another joined to it, just before both are destroyed.
      if (round % 3 == 0) stop_source(a);
      destroy_source(a);
      destroy_source(b);
    }
    SourceId once = create_static_source(PcmSound{sine(2000, 2, 44100, 440, 4000)});
    play_source(once, false);
    EXPECT_TRUE(within_seconds(5, [&] { return source_state(once) == SourceState::Ended; }));
    EXPECT_EQ(source_state(bgm), SourceState::Playing);
    EXPECT_GT(device.loudest(), 2000);
  }
  // The inner block has ended, so the device thread is joined before the state is set up anew.
  init_for_tests();
}

}  // namespace

}  // namespace tavorin
