// The audio pass: the function the sound layer installs, run every millisecond.
#include "platform/common/audio_pass.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/audio.h"

namespace tavorin {

namespace platform {

namespace {

struct AudioPass {
  std::mutex mutex;  // guards the thread's start and end
  std::atomic<void (*)()> pass{nullptr};
  bool threaded = false;
  std::thread thread;
  std::atomic<bool> running{false};
};

AudioPass audio_pass;

void run_every_millisecond() {
  while (audio_pass.running.load(std::memory_order_acquire)) {
    if (void (*pass)() = audio_pass.pass.load(std::memory_order_acquire)) pass();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void stop_thread() {
  audio_pass.running.store(false, std::memory_order_release);
  if (audio_pass.thread.joinable()) audio_pass.thread.join();
}

void start_thread_when_needed() {
  if (!audio_pass.threaded || !audio_pass.pass.load() || audio_pass.thread.joinable()) return;
  audio_pass.running.store(true, std::memory_order_release);
  audio_pass.thread = std::thread(run_every_millisecond);
}

}  // namespace

void set_audio_pass(void (*pass)()) {
  std::lock_guard<std::mutex> lock(audio_pass.mutex);
  if (!pass) stop_thread();
  audio_pass.pass.store(pass, std::memory_order_release);
  start_thread_when_needed();
}

void run_audio_pass() {
  if (void (*pass)() = audio_pass.pass.load(std::memory_order_acquire)) pass();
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
