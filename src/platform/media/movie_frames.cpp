// Frames on demand and frames decoded ahead. Both skip a frame whose successor is due
// by the time it would be shown, without scaling it; the last frame is never skipped.
#include "platform/media/movie_frames.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace tavorin {

namespace platform {

namespace media {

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

// The decoder's frames in order, less those whose successor is due by `now`: the one to
// scale next is the decoder's current frame.
class DueFrames {
 public:
  explicit DueFrames(MovieDecoder& decoder) : decoder_(decoder) {}

  // The next frame to show; with `only_due`, only when its time has come by `now`.
  std::optional<FrameTime> take(int64_t now_ms, bool only_due) {
    for (;;) {
      if (!pending_) {
        FrameTime t;
        if (!decoder_.next_frame(t)) return std::nullopt;
        pending_ = t;
      }
      if (only_due && pending_->start_ms > now_ms) return std::nullopt;
      std::optional<int64_t> following = decoder_.following_start();
      FrameTime t = *pending_;
      pending_.reset();
      if (!following || *following > now_ms) return t;
    }
  }

  bool finished() const { return !pending_ && decoder_.finished(); }

 private:
  MovieDecoder& decoder_;
  std::optional<FrameTime> pending_;  // the current frame, not taken yet
};

class FramesOnDemand final : public MovieFrames {
 public:
  FramesOnDemand(std::unique_ptr<MovieDecoder> decoder, Scaling scaling)
      : decoder_(std::move(decoder)), due_(*decoder_), scaling_(scaling) {}

  bool take_due(int64_t now_ms, MovieFrame& shown) override {
    bool changed = false;
    while (auto t = due_.take(now_ms, true)) {
      if (!scale_into(*decoder_, scaling_, shown)) continue;
      shown.time = *t;
      changed = true;
    }
    return changed;
  }

  bool finished() override { return due_.finished(); }

 private:
  std::unique_ptr<MovieDecoder> decoder_;
  DueFrames due_;
  Scaling scaling_;
};

class FramesAhead final : public MovieFrames {
 public:
  FramesAhead(std::unique_ptr<MovieDecoder> decoder, Scaling scaling)
      : decoder_(std::move(decoder)), due_(*decoder_), scaling_(scaling) {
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
    std::optional<FrameTime> time = due_.take(now_ms_.load(std::memory_order_relaxed), false);
    bool got = time.has_value();
    bool scaled = got && scale_into(*decoder_, scaling_, frame);
    if (got) frame.time = *time;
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
  DueFrames due_;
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

}  // namespace media

}  // namespace platform

}  // namespace tavorin
