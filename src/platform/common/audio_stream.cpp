// Streams: topping up a stream's ring, and the feeder that does it for every stream.
#include "platform/common/audio_stream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tavorin {

namespace platform {

namespace {

// About three quarters of a second: far more than a device buffer, so the feeder's
// own pauses and a slow decode never let the ring run dry.
constexpr size_t kRingFrames = 32768;
constexpr size_t kChunkFrames = 1024;
constexpr size_t kFeedTargetFrames = kRingFrames * 3 / 4;
constexpr auto kFeedPeriod = std::chrono::milliseconds(5);

struct Feeder {
  std::mutex mutex;  // guards the list; never held while decoding
  std::vector<std::shared_ptr<Stream>> streams;
  // How many streams the list holds, written under the lock: the headless mix asks every
  // millisecond, mostly with none.
  std::atomic<size_t> count{0};
  std::condition_variable wake;
  std::thread thread;
  bool running = false;
};

Feeder feeder;

std::vector<std::shared_ptr<Stream>> streams_to_feed() {
  std::lock_guard<std::mutex> lock(feeder.mutex);
  return feeder.streams;
}

void feed_until_stopped() {
  std::unique_lock<std::mutex> lock(feeder.mutex);
  while (feeder.running) {
    std::vector<std::shared_ptr<Stream>> streams = feeder.streams;
    lock.unlock();
    for (const std::shared_ptr<Stream>& stream : streams) stream->top_up(kFeedTargetFrames);
    streams.clear();
    lock.lock();
    // With no stream to feed there is nothing to do until feed_stream adds one.
    if (feeder.streams.empty())
      feeder.wake.wait(lock, [] { return !feeder.running || !feeder.streams.empty(); });
    else
      feeder.wake.wait_for(lock, kFeedPeriod, [] { return !feeder.running; });
  }
}

}  // namespace

Stream::Stream(std::unique_ptr<StreamDecoder> decoder)
    : decoder_(std::move(decoder)), ring_(kRingFrames) {}

void Stream::start(bool loop) {
  loop_.store(loop, std::memory_order_relaxed);
  started_.store(true, std::memory_order_release);
}

void Stream::top_up(size_t frames) {
  int16_t chunk[kChunkFrames * kMixChannels];
  frames = std::min(frames, ring_.capacity());
  while (!ring_.finished() && ring_.readable() < frames && ring_.writable() > 0) {
    if (decoder_ended_) {
      if (!started_.load(std::memory_order_acquire)) return;
      bool loops = loop_.load(std::memory_order_relaxed) && frames_since_start_ > 0;
      if (!loops || !decoder_->rewind()) {
        ring_.finish();
        return;
      }
      decoder_ended_ = false;
      frames_since_start_ = 0;
    }
    size_t wanted = std::min(kChunkFrames, ring_.writable());
    size_t got = decoder_->decode(chunk, wanted);
    ring_.write(chunk, got);
    frames_since_start_ += got;
    decoder_ended_ = got < wanted;
  }
}

void feed_stream(std::shared_ptr<Stream> stream) {
  std::lock_guard<std::mutex> lock(feeder.mutex);
  feeder.streams.push_back(std::move(stream));
  feeder.count.store(feeder.streams.size(), std::memory_order_release);
  feeder.wake.notify_one();
}

void stop_feeding(const Stream* stream) {
  std::lock_guard<std::mutex> lock(feeder.mutex);
  std::erase_if(feeder.streams, [stream](const auto& s) { return s.get() == stream; });
  feeder.count.store(feeder.streams.size(), std::memory_order_release);
}

void set_feeding_threaded(bool threaded) {
  std::unique_lock<std::mutex> lock(feeder.mutex);
  if (threaded == feeder.running) return;
  feeder.running = threaded;
  if (threaded) {
    feeder.thread = std::thread(feed_until_stopped);
    return;
  }
  feeder.wake.notify_one();
  lock.unlock();
  feeder.thread.join();
}

void feed_streams_now(size_t frames) {
  if (feeder.count.load(std::memory_order_acquire) == 0) return;
  {
    std::lock_guard<std::mutex> lock(feeder.mutex);
    if (feeder.streams.empty()) return;
  }
  for (const std::shared_ptr<Stream>& stream : streams_to_feed()) stream->top_up(frames);
}

}  // namespace platform

}  // namespace tavorin
