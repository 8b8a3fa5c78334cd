// A movie's frames as the player sees them, whichever module decodes them: each frame's
// time, its rows, and the frames falling due one after another.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin {

namespace platform {

// When a frame is shown: from `start_ms` until its successor is due at `end_ms`
// (end > start). Times never go back from one frame to the next.
struct FrameTime {
  int64_t start_ms = 0, end_ms = 0;
};

// One picture at the movie's rectangle size, rows of blue, green, red, top row first.
struct MovieFrame {
  std::vector<uint8_t> rows;
  FrameTime time;
};

// Row bytes of a frame `width` pixels wide (a multiple of 32, which the scaler likes).
inline int movie_frame_stride(int width) { return (width * 3 + 31) & ~31; }

// The frames of a movie's picture as they fall due: decoded when asked (headless), or
// decoded and scaled ahead on a thread of their own (the desktop).
class MovieFrames {
 public:
  virtual ~MovieFrames() = default;
  // The frame whose time has come at `now_ms` (movie time), when it is not the one in
  // `shown`: it is swapped into `shown`, and the result is true. Frames whose time
  // passed before they could be shown are skipped.
  virtual bool take_due(int64_t now_ms, MovieFrame& shown) = 0;
  // Every frame has been taken or skipped.
  virtual bool finished() = 0;
};

}  // namespace platform

}  // namespace tavorin
