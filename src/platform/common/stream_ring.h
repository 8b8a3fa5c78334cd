// A ring of mixer-format frames between one producer (a stream's decoder) and one
// consumer (the mixer): no lock, no allocation after it is made.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace tavorin {

namespace platform {

class StreamRing {
 public:
  explicit StreamRing(size_t capacity_frames)
      : samples_(capacity_frames * kMixChannels), capacity_(capacity_frames) {}

  size_t capacity() const { return capacity_; }
  size_t readable() const {
    return static_cast<size_t>(written_.load(std::memory_order_acquire) -
                               read_.load(std::memory_order_relaxed));
  }
  size_t writable() const {
    return capacity_ - static_cast<size_t>(written_.load(std::memory_order_relaxed) -
                                           read_.load(std::memory_order_acquire));
  }

  // Producer: the frames go in as far as there is room; returns how many did.
  size_t write(const int16_t* frames, size_t count);
  // Consumer: adds `count` frames × `gain` to `mix` (interleaved floats), or less when
  // fewer are there; returns how many were taken.
  size_t mix_into(float* mix, size_t count, float gain);
  size_t skip(size_t count);

  // Set by the producer once the sound has no more frames.
  void finish() { finished_.store(true, std::memory_order_release); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  std::vector<int16_t> samples_;
  size_t capacity_;
  std::atomic<uint64_t> written_{0}, read_{0};  // frames, ever
  std::atomic<bool> finished_{false};
};

}  // namespace platform

}  // namespace tavorin
