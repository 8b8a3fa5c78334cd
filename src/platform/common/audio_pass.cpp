// The audio pass: the function the sound layer installs, run every millisecond.
#include "platform/common/audio_pass.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/audio.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

struct AudioPass {
  std::mutex mutex;  // guards the thread's start and end
  std::atomic<bool (*)()> pass{nullptr};
  bool threaded = false;
  std::thread thread;
  std::atomic<bool> running{false};
  // A pass with nothing to watch waits here until the main thread changes something.
  std::mutex idle_mutex;
  std::condition_variable idle_wakeup;
  uint64_t changes = 0;  // under idle_mutex
};

AudioPass audio_pass;

uint64_t changes_so_far() {
  std::lock_guard<std::mutex> lock(audio_pass.idle_mutex);
  return audio_pass.changes;
}

// Sleeps until a change after `seen`, or the thread is to end.
void sleep_until_changed(uint64_t seen) {
  std::unique_lock<std::mutex> lock(audio_pass.idle_mutex);
  audio_pass.idle_wakeup.wait(lock, [seen] {
    return audio_pass.changes != seen || !audio_pass.running.load(std::memory_order_acquire);
  });
}

void run_every_millisecond() {
  static const bool plain = plain_paths_requested();
  while (audio_pass.running.load(std::memory_order_acquire)) {
    // Read before the pass, so that a change made while it runs is not slept through.
    uint64_t seen = changes_so_far();
    bool watching = true;
    if (bool (*pass)() = audio_pass.pass.load(std::memory_order_acquire)) watching = pass();
    if (!watching && !plain)
      sleep_until_changed(seen);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void stop_thread() {
  {
    std::lock_guard<std::mutex> lock(audio_pass.idle_mutex);
    audio_pass.running.store(false, std::memory_order_release);
  }
  audio_pass.idle_wakeup.notify_all();
  if (audio_pass.thread.joinable()) audio_pass.thread.join();
}

void start_thread_when_needed() {
  if (!audio_pass.threaded || !audio_pass.pass.load() || audio_pass.thread.joinable()) return;
  audio_pass.running.store(true, std::memory_order_release);
  audio_pass.thread = std::thread(run_every_millisecond);
}

}  // namespace

void set_audio_pass(bool (*pass)()) {
  std::lock_guard<std::mutex> lock(audio_pass.mutex);
  if (!pass) stop_thread();
  audio_pass.pass.store(pass, std::memory_order_release);
  start_thread_when_needed();
}

void run_audio_pass() {
  if (bool (*pass)() = audio_pass.pass.load(std::memory_order_acquire)) pass();
}

void wake_audio_pass() {
  {
    std::lock_guard<std::mutex> lock(audio_pass.idle_mutex);
    ++audio_pass.changes;
  }
  audio_pass.idle_wakeup.notify_all();
}

void set_audio_pass_threaded(bool threaded) {
  std::lock_guard<std::mutex> lock(audio_pass.mutex);
  audio_pass.threaded = threaded;
  if (threaded)
    start_thread_when_needed();
  else
    stop_thread();
}

}  // namespace platform

}  // namespace tavorin
