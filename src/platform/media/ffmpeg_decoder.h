// FFmpeg decoding: the first audio stream of a file or of bytes in memory, converted
// into the mixer's format as it is read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/audio_stream.h"
#include "platform/media/ffmpeg_input.h"
#include "platform/media/pcm_convert.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVPacket;
struct AVFrame;

namespace tavorin {

namespace platform {

namespace media {

class FfmpegDecoder final : public StreamDecoder {
 public:
  ~FfmpegDecoder() override;
  static std::unique_ptr<FfmpegDecoder> open_file(const std::string& path, std::string& error);
  // `bytes` must outlive the decoder; `format` names FFmpeg's demuxer ("wav").
  static std::unique_ptr<FfmpegDecoder> open_memory(std::string_view bytes, const char* format,
                                                    std::string& error);

  size_t decode(int16_t* out, size_t frames) override;
  // Opens the file again (a decoder of bytes in memory cannot).
  bool rewind() override;

 private:
  FfmpegDecoder() = default;
  bool open(const char* format, std::string& error);
  void close();
  // Decodes one more packet's worth into pending_; false at the end.
  bool decode_more();
  bool convert_frame();

  std::string path_;
  MemoryInput memory_;  // the bytes of a decoder opened on memory
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  PcmConverter converter_;
  bool converter_open_ = false;
  bool input_ended_ = false, ended_ = false;
  std::vector<int16_t> pending_;
  size_t pending_at_ = 0;  // samples of pending_ already handed out
};

// Makes FFmpeg quiet: broken files are reported as failures, not on the terminal.
void silence_ffmpeg_log();

}  // namespace media

}  // namespace platform

}  // namespace tavorin
