// Frames on demand and frames decoded ahead. Both skip a frame whose successor is due
// by the time it would be shown; ahead, such a frame is not even scaled.
#include "platform/common/movie_frames.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tavorin {

namespace platform {

namespace {

// Frames scaled ahead of the one shown: about a tenth of a second at 30 a second.
constexpr int kFramesAhead = 3;

struct Scaling {
  int width, height;
  bool converts() const { return width > 0 && height > 0; }
  size_t bytes() const { return static_cast<size_t>(movie_frame_stride(width)) * height; }
};

bool scale_into(MovieDecoder& decoder, const Scaling& s, MovieFrame& frame) {
  if (!s.converts()) return true;
  if (frame.rows.size() != s.bytes()) frame.rows.assign(s.bytes(), 0);
  return decoder.convert(frame.rows.data(), s.width, s.height, movie_frame_stride(s.width));
}

class FramesOnDemand final : public MovieFrames {
 public:
  FramesOnDemand(std::unique_ptr<MovieDecoder> decoder, Scaling scaling)
      : decoder_(std::move(decoder)), scaling_(scaling) {}

  bool take_due(int64_t now_ms, MovieFrame& shown) override {
    bool changed = false;
    for (;;) {
      if (!pending_ && !ended_) {
        pending_ = decoder_->next_frame(next_);
        ended_ = !pending_;
      }
      if (!pending_ || next_.start_ms > now_ms) return changed;
      pending_ = false;
      if (next_.end_ms <= now_ms) continue;  // its time is over already
      if (!scale_into(*decoder_, scaling_, shown)) continue;
      shown.time = next_;
      changed = true;
    }
  }

  bool finished() override { return ended_; }

 private:
  std::unique_ptr<MovieDecoder> decoder_;
  Scaling scaling_;
  FrameTime next_;
  bool pending_ = false, ended_ = false;
};

class FramesAhead final : public MovieFrames {
 public:
  FramesAhead(std::unique_ptr<MovieDecoder> decoder, Scaling scaling)
      : decoder_(std::move(decoder)), scaling_(scaling) {
    for (int i = 0; i < kFramesAhead; ++i) free_.push_back(MovieFrame{});
    decode_into_free();  // the first frame, before the thread starts
    thread_ = std::thread([this] { run(); });
  }

  ~FramesAhead() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  bool take_due(int64_t now_ms, MovieFrame& shown) override {
    now_ms_.store(now_ms, std::memory_order_relaxed);
    bool changed = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      while (!ready_.empty() && ready_.front().time.start_ms <= now_ms) {
        MovieFrame frame = std::move(ready_.front());
        ready_.pop_front();
        bool superseded = !ready_.empty() && ready_.front().time.start_ms <= now_ms;
        if (!superseded) {
          std::swap(shown, frame);
          changed = true;
        }
        free_.push_back(std::move(frame));
      }
    }
    if (changed) wake_.notify_all();
    return changed;
  }

  bool finished() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_ && ready_.empty();
  }

 private:
  // Takes a free buffer, decodes the next frame that is not late into it and queues it.
  // False once the picture has ended or the frames are stopped.
  bool decode_into_free() {
    MovieFrame frame;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !free_.empty(); });
      if (stop_) return false;
      frame = std::move(free_.back());
      free_.pop_back();
    }
    bool got = false, scaled = false;
    FrameTime time;
    // A frame whose time is over by now is decoded (later frames need it) but not scaled.
    while ((got = decoder_->next_frame(time)) &&
           time.end_ms <= now_ms_.load(std::memory_order_relaxed)) {
    }
    if (got) scaled = scale_into(*decoder_, scaling_, frame);
    frame.time = time;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!got) ended_ = true;
    if (got && scaled)
      ready_.push_back(std::move(frame));
    else
      free_.push_back(std::move(frame));
    return got;
  }

  void run() {
    while (decode_into_free()) {
    }
  }

  std::unique_ptr<MovieDecoder> decoder_;
  Scaling scaling_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<MovieFrame> ready_;
  std::vector<MovieFrame> free_;
  bool ended_ = false, stop_ = false;
  std::atomic<int64_t> now_ms_{0};  // the movie time the main thread saw last
  std::thread thread_;
};

}  // namespace

std::unique_ptr<MovieFrames> frames_on_demand(std::unique_ptr<MovieDecoder> decoder, int width,
                                              int height) {
  return std::make_unique<FramesOnDemand>(std::move(decoder), Scaling{width, height});
}

std::unique_ptr<MovieFrames> frames_ahead(std::unique_ptr<MovieDecoder> decoder, int width,
                                          int height) {
  return std::make_unique<FramesAhead>(std::move(decoder), Scaling{width, height});
}

}  // namespace platform

}  // namespace tavorin
