// AudioLock: a lock the main thread may take again, which the audio pass only tries.
#include "sound/audio_lock.h"

namespace tavorin {

AudioLockType AudioLock;

void AudioLockType::lock() {
  if (owner_.load() == std::this_thread::get_id()) {
    ++depth_;
    return;
  }
  mutex_.lock();
  owner_.store(std::this_thread::get_id());
  depth_ = 1;
}

void AudioLockType::unlock() {
  if (--depth_ > 0) return;
  owner_.store(std::thread::id{});
  mutex_.unlock();
}

bool AudioLockType::try_lock_for_pass() {
  if (owner_.load() == std::this_thread::get_id() || !mutex_.try_lock()) return false;
  owner_.store(std::this_thread::get_id());
  depth_ = 1;
  return true;
}

ChannelGuard::ChannelGuard(int channel) : locked_(channel >= 50) {
  if (locked_) AudioLock.lock();
}

ChannelGuard::~ChannelGuard() {
  if (locked_) AudioLock.unlock();
}

}  // namespace tavorin
