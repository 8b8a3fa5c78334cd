// Movie pictures: demux, decode, and times taken from what the container says, kept in
// range whatever it says.
#include "platform/media/movie_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/media/ffmpeg_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
}

namespace tavorin {

namespace platform {

namespace media {

namespace {

// Reads a movie's video stream one frame ahead of the caller and gives each frame a start and an
// end in milliseconds. After open, next_frame moves the frame waiting in frame_ to current_ and
// has decode_one fetch its successor, while time_of_frame derives the times from the stream's
// stamps and the frame before. following_start looks at the waiting frame, and convert scales the
// current one, so convert must come after a successful next_frame. A movie without a usable
// picture still opens, with stream_ left at -1.
constexpr int kIoBufferBytes = 1 << 16;
constexpr int kLargestPicture = 16384;
// Times beyond this (about 34 years) are taken as this.
constexpr int64_t kLatestMs = int64_t{1} << 40;

// Callers add and multiply in 128 bits and clamp afterwards, so extreme stamps cannot overflow on
// the way.
int64_t clamp_ms(__int128 ms) {
  return static_cast<int64_t>(std::clamp<__int128>(ms, -kLatestMs, kLatestMs));
}

// value × num / den seconds in milliseconds; num and den are positive.
int64_t to_ms(int64_t value, int64_t num, int64_t den) {
  // The division drops the fraction: 3003 units of 1/90000 second give 33 ms.
  return clamp_ms(static_cast<__int128>(value) * num * 1000 / den);
}

int64_t frame_duration(const AVFrame* frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
  return frame->duration;
#else
  return frame->pkt_duration;
#endif
}

bool sensible_size(int w, int h) {
  return w > 0 && h > 0 && w <= kLargestPicture && h <= kLargestPicture;
}

}  // namespace

MovieDecoder::~MovieDecoder() {
  sws_freeContext(scaler_);
  av_frame_free(&current_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
  if (io_) {
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
}

std::unique_ptr<MovieDecoder> MovieDecoder::open_file(const std::string& path, std::string& error) {
  std::unique_ptr<MovieDecoder> decoder(new MovieDecoder);
  decoder->path_ = path;
  if (!decoder->open(error)) return nullptr;
  return decoder;
}

std::unique_ptr<MovieDecoder> MovieDecoder::open_memory(std::string_view bytes,
                                                        std::string& error) {
  std::unique_ptr<MovieDecoder> decoder(new MovieDecoder);
  decoder->memory_.bytes = bytes;
  if (!decoder->open(error)) return nullptr;
  return decoder;
}

// False means the movie itself cannot be opened. The later returns of true leave stream_ at -1,
// which has_picture reports as no picture.
bool MovieDecoder::open(std::string& error) {
  silence_ffmpeg_log();
  format_ = avformat_alloc_context();
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  current_ = av_frame_alloc();
  if (!format_ || !packet_ || !frame_ || !current_) {
    error = "out of memory";
    return false;
  }
  if (path_.empty()) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, &memory_, MemoryInput::read, nullptr,
                             MemoryInput::seek);
    if (!io_) {
      av_free(buffer);
      error = "out of memory";
      return false;
    }
    format_->pb = io_;
  }
  if (open_confined_input(&format_, path_.empty() ? nullptr : path_.c_str(), nullptr) < 0) {
    error = "not a movie FFmpeg can read";
    return false;
  }
  if (avformat_find_stream_info(format_, nullptr) < 0 || format_->nb_streams == 0) {
    error = "the movie's streams cannot be read";
    return false;
  }
  // The container's start is the preferred origin, so a picture that begins later than the sound
  // keeps its delay. Without it, time_of_frame takes the first stamped frame as the origin.
  if (format_->start_time != AV_NOPTS_VALUE) {
    origin_ms_ = to_ms(format_->start_time, 1, AV_TIME_BASE);
    origin_known_ = true;
  }
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return true;
  AVStream* s = format_->streams[stream];
  // A cover picture of a sound file is no movie picture.
  if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) return true;
  if (!sensible_size(s->codecpar->width, s->codecpar->height)) return true;
  codec_ = avcodec_alloc_context3(codec);
  if (!codec_ || avcodec_parameters_to_context(codec_, s->codecpar) < 0 ||
      avcodec_open2(codec_, codec, nullptr) < 0) {
    avcodec_free_context(&codec_);
    return true;
  }
  // Set only once the codec is open, since next_frame relies on has_picture before it touches
  // codec_.
  stream_ = stream;
  width_ = s->codecpar->width;
  height_ = s->codecpar->height;
  // Otherwise tb_den_ stays 0, and time_of_frame treats the frames as unstamped.
  if (s->time_base.num > 0 && s->time_base.den > 0) {
    tb_num_ = s->time_base.num;
    tb_den_ = s->time_base.den;
  }
  // The average rate is preferred. A rate of 30000/1001 gives 1001000 / 30000, so a step of 33 ms.
  AVRational rate =
      s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0 ? s->avg_frame_rate : s->r_frame_rate;
  if (rate.num > 0 && rate.den > 0)
    frame_ms_ = std::clamp<int64_t>(int64_t{1000} * rate.den / rate.num, 1, 10000);
  return true;
}

bool MovieDecoder::decode_one() {
  av_frame_unref(frame_);
  while (!ended_) {
    int received = avcodec_receive_frame(codec_, frame_);
    if (received == 0) {
      // time_of_frame still needs the previous frame's last_ and any_frame_, so both are updated
      // after it.
      ahead_time_ = time_of_frame();
      last_ = ahead_time_;
      any_frame_ = true;
      return true;
    }
    if (received != AVERROR(EAGAIN) || input_ended_) break;
    int read = av_read_frame(format_, packet_);
    // Errors count as the end of input too; the null packet then drains the frames the codec still
    // holds.
    if (read < 0) {
      input_ended_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    // A packet the decoder refuses is skipped, as players skip a damaged stretch.
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
  }
  ended_ = true;
  return false;
}

FrameTime MovieDecoder::time_of_frame() {
  FrameTime t;
  int64_t pts = frame_->best_effort_timestamp;
  bool timed = pts != AV_NOPTS_VALUE && tb_den_ > 0;
  if (timed) {
    int64_t ms = to_ms(pts, tb_num_, tb_den_);
    if (!origin_known_) {
      origin_ms_ = ms;
      origin_known_ = true;
    }
    t.start_ms = clamp_ms(static_cast<__int128>(ms) - origin_ms_);
  } else {
    // A frame without a stamp starts where the one before ended.
    t.start_ms = any_frame_ ? last_.end_ms : 0;
  }
  // Starts never run backwards, and the first is never negative: with an origin of 500, a first
  // stamp of 480 gives -20, raised to 0.
  t.start_ms = std::max<int64_t>(t.start_ms, any_frame_ ? last_.start_ms : 0);
  int64_t duration = frame_duration(frame_);
  int64_t length = duration > 0 && tb_den_ > 0 ? to_ms(duration, tb_num_, tb_den_) : frame_ms_;
  t.end_ms = clamp_ms(static_cast<__int128>(t.start_ms) + std::max<int64_t>(length, 1));
  // Only the clamp can cause this: a start at kLatestMs has its end cut to the same value, and the
  // frame must still last 1 ms.
  if (t.end_ms <= t.start_ms) t.end_ms = t.start_ms + 1;
  return t;
}

bool MovieDecoder::next_frame(FrameTime& time) {
  if (!has_picture()) return false;
  // The first call decodes twice, once for the current frame and once for the one ahead.
  if (!primed_) {
    primed_ = true;
    have_ahead_ = decode_one();
  }
  av_frame_unref(current_);
  // At the end this turns false along with the emptied current_, so convert refuses from then on.
  have_current_ = have_ahead_;
  if (!have_ahead_) return false;
  av_frame_move_ref(current_, frame_);
  // Copied before decode_one overwrites ahead_time_ with the successor's times.
  time = ahead_time_;
  have_ahead_ = decode_one();
  return true;
}

std::optional<int64_t> MovieDecoder::following_start() const {
  if (!have_ahead_) return std::nullopt;
  return ahead_time_.start_ms;
}

bool MovieDecoder::convert(uint8_t* rows, int width, int height, int stride) {
  const AVFrame* f = current_;
  if (!have_current_ || !sensible_size(f->width, f->height) || !sensible_size(width, height) ||
      f->format < 0)
    return false;
  // The scaler is reused while sizes and pixel format stay the same. After a change FFmpeg frees
  // the old one and returns another, so the result must replace scaler_.
  scaler_ = sws_getCachedContext(scaler_, f->width, f->height,
                                 static_cast<AVPixelFormat>(f->format), width, height,
                                 AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return false;
  uint8_t* planes[4] = {rows, nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  return sws_scale(scaler_, f->data, f->linesize, 0, f->height, planes, strides) == height;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin
