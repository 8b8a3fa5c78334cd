// The frames of a movie's picture as they fall due: decoded when asked (headless), or
// decoded and scaled ahead on a thread of their own (the desktop).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/common/movie_decoder.h"

namespace tavorin {

namespace platform {

// One picture at the movie's rectangle size, rows of blue, green, red, top row first.
struct MovieFrame {
  std::vector<uint8_t> rows;
  FrameTime time;
};

// Row bytes of a frame `width` pixels wide (a multiple of 32, which the scaler likes).
inline int movie_frame_stride(int width) { return (width * 3 + 31) & ~31; }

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

// Frames scaled to width × height; 0 × 0 keeps only their times (a movie that shows no
// picture still lasts as long as its picture).
std::unique_ptr<MovieFrames> frames_on_demand(std::unique_ptr<MovieDecoder> decoder, int width,
                                              int height);
// The first frame is decoded before this returns, so that it can be shown at once.
std::unique_ptr<MovieFrames> frames_ahead(std::unique_ptr<MovieDecoder> decoder, int width,
                                          int height);

}  // namespace platform

}  // namespace tavorin
