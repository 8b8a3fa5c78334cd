// The desktop's audio pass thread: a pass with nothing to watch sleeps until the main
// thread says something changed, then runs at once; one that watches runs on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/common/audio_pass.h"
#include "platform/platform.h"

namespace tavorin {

using namespace platform;

namespace {

std::atomic<int> passes{0};
std::atomic<bool> watching{false};
bool counted_pass() {
  ++passes;
  return watching.load();
}

// Waits up to a second for the count to pass `than`.
bool passes_exceed(int than) {
  auto start = std::chrono::steady_clock::now();
  while (passes.load() <= than) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(AudioPassThread, APassWithNothingToWatchSleepsUntilWoken) {
  passes = 0;
  watching = false;
  set_audio_pass_threaded(true);
  set_audio_pass(counted_pass);
  ASSERT_TRUE(passes_exceed(0));
  int asleep = passes.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(passes.load(), asleep) << "the idle pass kept running";
  // Woken, it runs again; told it has something to watch, it keeps running.
  watching = true;
  wake_audio_pass();
  ASSERT_TRUE(passes_exceed(asleep));
  ASSERT_TRUE(passes_exceed(asleep + 10));
  set_audio_pass(nullptr);
  set_audio_pass_threaded(false);
}

}  // namespace

}  // namespace tavorin
