// The stream ring: copies in and mixes out around the wrap.
#include "platform/common/stream_ring.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace platform {

size_t StreamRing::write(const int16_t* frames, size_t count) {
  count = std::min(count, writable());
  // Relaxed is enough for the producer's own counter, which nobody else changes.
  uint64_t at = written_.load(std::memory_order_relaxed);
  for (size_t done = 0; done < count;) {
    size_t start = static_cast<size_t>((at + done) % capacity_);
    // A run stops at the end of the buffer: with capacity 8, position 6 and 5 frames, it copies 2,
    // then 3 from slot 0.
    size_t run = std::min(count - done, capacity_ - start);
    std::memcpy(&samples_[start * kMixChannels], frames + done * kMixChannels,
                run * kMixChannels * sizeof(int16_t));
    done += run;
  }
  // Published only after the copies; the release pairs with the acquire in readable(), so the
  // consumer never counts frames whose samples it cannot see yet.
  written_.store(at + count, std::memory_order_release);
  return count;
}

size_t StreamRing::mix_into(float* mix, size_t count, float gain) {
  count = std::min(count, readable());
  uint64_t at = read_.load(std::memory_order_relaxed);
  for (size_t done = 0; done < count;) {
    size_t start = static_cast<size_t>((at + done) % capacity_);
    size_t run = std::min(count - done, capacity_ - start);
    const int16_t* from = &samples_[start * kMixChannels];
    float* to = mix + done * kMixChannels;
    for (size_t i = 0; i < run * kMixChannels; ++i) to[i] += from[i] * gain;
    done += run;
  }
  // Frees the slots only once their samples are mixed; earlier, the producer could overwrite them
  // during the loop.
  read_.store(at + count, std::memory_order_release);
  return count;
}

size_t StreamRing::skip(size_t count) {
  count = std::min(count, readable());
  read_.fetch_add(count, std::memory_order_release);
  return count;
}

}  // namespace platform

}  // namespace tavorin
