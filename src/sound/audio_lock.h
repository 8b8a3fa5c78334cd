// AudioLock: the one lock of the sound layer, held by everything that changes the
// two-part BGM on channels 50 and 51.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace tavorin {

// The main thread may take it again while it holds it (a fade-out that releases the
// channels it holds). The audio pass only ever tries it: in the headless backend the
// pass runs inside the main thread's sleeps, maybe while the main thread holds it.
class AudioLockType {
 public:
  void lock();
  void unlock();
  // False while any thread holds it, the calling one included.
  bool try_lock_for_pass();

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;
};
extern AudioLockType AudioLock;

// AudioLock held for a scope.
class AudioLockHeld {
 public:
  AudioLockHeld() { AudioLock.lock(); }
  ~AudioLockHeld() { AudioLock.unlock(); }
  AudioLockHeld(const AudioLockHeld&) = delete;
  AudioLockHeld& operator=(const AudioLockHeld&) = delete;
};

// AudioLock held for a scope when the channel is one of the two-part BGM's.
class ChannelGuard {
 public:
  explicit ChannelGuard(int channel);
  ~ChannelGuard();
  ChannelGuard(const ChannelGuard&) = delete;
  ChannelGuard& operator=(const ChannelGuard&) = delete;

 private:
  bool locked_;
};

}  // namespace tavorin
