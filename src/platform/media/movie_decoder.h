// A movie's picture through FFmpeg: the first video stream of a file (or of bytes in
// memory), frame by frame, with each frame's time in milliseconds from the movie's
// start, scaled into 24-bit BGR rows on request. The decoder stays a frame ahead, so
// that a player can tell whether the frame after the current one is due already.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/movie_frames.h"
#include "platform/media/ffmpeg_input.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVPacket;
struct AVFrame;
struct SwsContext;

namespace tavorin {

namespace platform {

namespace media {

class MovieDecoder {
 public:
  ~MovieDecoder();
  // False with `error` when FFmpeg cannot open the file or it holds no stream. A file
  // whose video cannot be decoded still opens, without a picture (its sound may play).
  static std::unique_ptr<MovieDecoder> open_file(const std::string& path, std::string& error);
  // `bytes` must outlive the decoder.
  static std::unique_ptr<MovieDecoder> open_memory(std::string_view bytes, std::string& error);

  bool has_picture() const { return stream_ >= 0; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Moves on to the next frame, which becomes the current one. False at the end of the
  // picture (or when there is none).
  bool next_frame(FrameTime& time);
  // When the frame after the current one is due; nothing when the current is the last.
  std::optional<int64_t> following_start() const;
  // No frame comes after the current one.
  bool finished() const { return primed_ && !have_ahead_; }
  // Scales the current frame to width × height into rows of blue, green, red, top row
  // first, `stride` bytes apart. False when it cannot (the rows are then untouched).
  bool convert(uint8_t* rows, int width, int height, int stride);

 private:
  MovieDecoder() = default;
  bool open(std::string& error);
  bool decode_one();
  FrameTime time_of_frame();

  std::string path_;
  MemoryInput memory_;  // the bytes of a decoder opened on memory
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;    // decoded ahead
  AVFrame* current_ = nullptr;  // the frame next_frame gave last
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  int width_ = 0, height_ = 0;
  bool input_ended_ = false, ended_ = false;
  bool primed_ = false;      // the first frame has been decoded ahead
  bool have_ahead_ = false;  // frame_ holds the next frame, due at ahead_time_
  bool have_current_ = false;
  FrameTime ahead_time_;
  // Times: the stream's time base as a fraction, the origin in milliseconds and the
  // last frame's times.
  int64_t tb_num_ = 0, tb_den_ = 0;
  int64_t origin_ms_ = 0;
  bool origin_known_ = false;
  int64_t frame_ms_ = 40;  // the step when a frame carries no duration
  FrameTime last_;
  bool any_frame_ = false;
};

}  // namespace media

}  // namespace platform

}  // namespace tavorin
