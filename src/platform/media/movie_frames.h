// The two ways of taking a decoder's frames: decoded when asked (headless), or decoded
// and scaled ahead on a thread of their own (the desktop).
#pragma once

#include <memory>

#include "platform/common/movie_frames.h"
#include "platform/media/movie_decoder.h"

namespace tavorin {

namespace platform {

namespace media {

// Frames scaled to width × height; 0 × 0 keeps only their times (a movie that shows no
// picture still lasts as long as its picture).
std::unique_ptr<MovieFrames> frames_on_demand(std::unique_ptr<MovieDecoder> decoder, int width,
                                              int height);
// The first frame is decoded before this returns, so that it can be shown at once.
std::unique_ptr<MovieFrames> frames_ahead(std::unique_ptr<MovieDecoder> decoder, int width,
                                          int height);

}  // namespace media

}  // namespace platform

}  // namespace tavorin
