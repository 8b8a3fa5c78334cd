// The movie writer: FFmpeg's encoders and muxers, fed with frames and samples made from
// the segments, interleaved by time.
#include <cmath>
#include <cstring>
#include <memory>

#include "tavmovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tavorin {

namespace {

// Encodes a `Movie` into a container file. `Writer` works out how many frames and samples the
// segments give, opens the encoders, writes the header, then repeatedly makes whichever of picture
// or sound is due earlier, drains the encoders and writes the trailer. Frames go through `paint`
// and the scaler, samples through `sample_value` and `store_sample`, and both end in `send` and
// `receive`, which hand packets to the muxer. One `AVFrame` and one `AVPacket` in `Output` are
// shared by both streams.
constexpr int kRate = 44100;
constexpr int kAudioFrame = 1024;

std::string ffmpeg_error(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

bool ends_with(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string usual_audio_codec(const std::string& path) {
  if (ends_with(path, ".mp4") || ends_with(path, ".mov") || ends_with(path, ".m4v")) return "aac";
  if (ends_with(path, ".mpg") || ends_with(path, ".mpeg")) return "mp2";
  return "pcm_s16le";
}

// The pixel format for the codec: BGR rows for raw video (as an AVI's DIB frames are),
// otherwise 4:2:0 when it takes it, else its first.
AVPixelFormat pixel_format_for(const AVCodec* codec) {
  if (std::strcmp(codec->name, "rawvideo") == 0) return AV_PIX_FMT_BGR24;
  const AVPixelFormat* formats = codec->pix_fmts;
  if (!formats) return AV_PIX_FMT_YUV420P;
  // The wanted formats are the outer loop, so plain 4:2:0 wins even where the codec lists the
  // full-range variant first.
  for (AVPixelFormat w : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P})
    for (const AVPixelFormat* f = formats; *f != AV_PIX_FMT_NONE; ++f)
      if (*f == w) return w;
  return formats[0];
}

AVSampleFormat sample_format_for(const AVCodec* codec) {
  return codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
}

struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool file_open = false;

  // Also runs after a failure halfway, when some members are still null; the FFmpeg free functions
  // used here accept that. The file must be closed before the format context is freed, because its
  // handle is reached through that context.
  ~Output() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (file_open) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};

class Writer {
 public:
  Writer(const Movie& movie, std::string& error) : m_(movie), error_(error) {
    for (const Segment& s : m_.segments) total_ms_ += s.ms;
    // Frames are rounded up and samples down: 250 ms at 10 fps give 3499 / 1000 = 3 frames, the
    // last one partly used, and 11025 samples.
    frames_ = (total_ms_ * m_.fps + 999) / 1000;
    samples_ = total_ms_ * kRate / 1000;
  }

  bool write() {
    if (avformat_alloc_output_context2(&out_.format, nullptr, nullptr, m_.path.c_str()) < 0)
      return fail("no container for this file name");
    if (!open_video() || (m_.sound && !open_audio())) return false;
    out_.frame = av_frame_alloc();
    out_.packet = av_packet_alloc();
    if (!out_.frame || !out_.packet) return fail("out of memory");
    int r = avio_open(&out_.format->pb, m_.path.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return fail(ffmpeg_error(r));
    out_.file_open = true;
    if ((r = avformat_write_header(out_.format, nullptr)) < 0) return fail(ffmpeg_error(r));
    while (next_frame_ < frames_ || (out_.audio && next_sample_ < samples_)) {
      // Equal times go to the picture. At 10 fps, frame 1 is due at 0.1 s: the sound block at
      // sample 4096 (0.093 s) goes before it, the one at 5120 (0.116 s) after it.
      bool video_first =
          next_frame_ < frames_ && (!out_.audio || next_sample_ >= samples_ ||
                                    av_compare_ts(next_frame_, out_.video->time_base, next_sample_,
                                                  out_.audio->time_base) <= 0);
      if (!(video_first ? write_video_frame() : write_audio_frame())) return false;
    }
    // Encoders may hold packets back, so they are emptied before the trailer ends the file.
    if (!drain(out_.video, out_.video_stream) ||
        (out_.audio && !drain(out_.audio, out_.audio_stream)))
      return false;
    if ((r = av_write_trailer(out_.format)) < 0) return fail(ffmpeg_error(r));
    return true;
  }

 private:
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  bool open_codec(AVCodecContext* ctx, const AVCodec* codec, AVStream* stream) {
    // Must be set before the codec is opened: such containers want the codec's headers in the
    // stream parameters, which are copied just after opening.
    if (out_.format->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(ctx, codec, nullptr);
    if (r < 0) return fail(std::string(codec->name) + ": " + ffmpeg_error(r));
    if ((r = avcodec_parameters_from_context(stream->codecpar, ctx)) < 0)
      return fail(ffmpeg_error(r));
    stream->time_base = ctx->time_base;
    return true;
  }

  bool open_video() {
    const AVCodec* codec = avcodec_find_encoder_by_name(m_.codec.c_str());
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) return fail("no video encoder " + m_.codec);
    out_.video_stream = avformat_new_stream(out_.format, nullptr);
    out_.video = avcodec_alloc_context3(codec);
    if (!out_.video_stream || !out_.video) return fail("out of memory");
    AVCodecContext* c = out_.video;
    c->width = m_.width;
    c->height = m_.height;
    c->time_base = AVRational{1, m_.fps};
    c->framerate = AVRational{m_.fps, 1};
    c->pix_fmt = pixel_format_for(codec);
    c->gop_size = m_.fps;
    c->max_b_frames = 0;
    c->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;  // mjpeg's limited-range 4:2:0
    // A quarter of a bit for each pixel, worked out in 64 bits because 4096 × 4096 × 240 does not
    // fit an int.
    c->bit_rate = static_cast<int64_t>(m_.width) * m_.height * m_.fps / 4;
    // A solid colour keeps its value through lossy codecs only at a fine quantiser.
    if (!m_.pattern) {
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->global_quality = FF_QP2LAMBDA * 2;
    }
    if (std::strcmp(codec->name, "libx264") == 0) av_opt_set(c->priv_data, "preset", "fast", 0);
    if (!open_codec(c, codec, out_.video_stream)) return false;
    out_.scaler = sws_getContext(m_.width, m_.height, AV_PIX_FMT_BGR24, m_.width, m_.height,
                                 c->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (!out_.scaler) return fail("no conversion into the codec's pixel format");
    rgb_.resize(static_cast<size_t>(m_.width) * m_.height * 3);
    return true;
  }

  bool open_audio() {
    std::string name = m_.audio_codec.empty() ? usual_audio_codec(m_.path) : m_.audio_codec;
    const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
    if (!codec || codec->type != AVMEDIA_TYPE_AUDIO) return fail("no audio encoder " + name);
    out_.audio_stream = avformat_new_stream(out_.format, nullptr);
    out_.audio = avcodec_alloc_context3(codec);
    if (!out_.audio_stream || !out_.audio) return fail("out of memory");
    AVCodecContext* c = out_.audio;
    c->sample_rate = kRate;
    c->sample_fmt = sample_format_for(codec);
    av_channel_layout_default(&c->ch_layout, 2);
    c->time_base = AVRational{1, kRate};
    c->bit_rate = 192000;
    return open_codec(c, codec, out_.audio_stream);
  }

  const Segment& segment_at_ms(double ms) const {
    double start = 0;
    for (const Segment& s : m_.segments) {
      // A segment holds its start but not its end: after a first segment of 300 ms, time 300
      // belongs to the second. A time past the last end gets the last segment.
      if (ms < start + s.ms) return s;
      start += s.ms;
    }
    return m_.segments.back();
  }

  void paint(int n) {
    uint32_t rgb = segment_at_ms(n * 1000.0 / m_.fps).rgb;
    uint8_t r = rgb >> 16, g = rgb >> 8, b = rgb;
    for (int y = 0; y < m_.height; ++y) {
      uint8_t* row = rgb_.data() + static_cast<size_t>(y) * m_.width * 3;
      for (int x = 0; x < m_.width; ++x) {
        uint8_t* p = row + x * 3;
        if (m_.pattern) {
          // The sums wrap at 256. All three grow with the frame number, green by 1 a frame, so a
          // frame differs from the one before.
          p[0] = static_cast<uint8_t>(b + ((x ^ y) + 3 * n));
          p[1] = static_cast<uint8_t>(g + y + n);
          p[2] = static_cast<uint8_t>(r + x + 2 * n);
        } else {
          p[0] = b;
          p[1] = g;
          p[2] = r;
        }
      }
    }
  }

  bool write_video_frame() {
    AVFrame* f = out_.frame;
    // Drops the hold on the previous buffer and clears the fields, which is why format and size
    // are set again each time. The encoder may still be using the old buffer, so a new one is
    // taken instead of painting over it.
    av_frame_unref(f);
    f->format = out_.video->pix_fmt;
    f->width = m_.width;
    f->height = m_.height;
    if (av_frame_get_buffer(f, 0) < 0) return fail("out of memory");
    paint(next_frame_);
    const uint8_t* planes[1] = {rgb_.data()};
    int strides[1] = {m_.width * 3};
    sws_scale(out_.scaler, planes, strides, 0, m_.height, f->data, f->linesize);
    f->pts = next_frame_++;
    return send(out_.video, out_.video_stream, f);
  }

  // Call it once for each sample, in order, because it advances `phase_`. A 441 Hz tone has a step
  // of 2π / 100 and, read half a step in, starts at 8192 × sin(π / 100), about 257. Wrapping keeps
  // the phase small and precise; silence has a step of 0, so the phase waits for the next tone.
  double sample_value(long long k) {
    const Segment& s = segment_at_ms(k * 1000.0 / kRate);
    double step = 2 * M_PI * s.hz / kRate;
    double v = s.hz > 0 ? m_.amplitude * std::sin(phase_ + step / 2) : 0;
    phase_ = std::fmod(phase_ + step, 2 * M_PI);
    return v;
  }

  bool write_audio_frame() {
    AVCodecContext* c = out_.audio;
    int count = c->frame_size > 0 ? c->frame_size : kAudioFrame;
    count = static_cast<int>(std::min<long long>(count, samples_ - next_sample_));
    // An encoder with a fixed block size gets full blocks to the end: of 11025 samples in blocks
    // of 1024, the last block holds 785 and then 239 zeros.
    if (c->frame_size > 0 && !(c->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
      count = c->frame_size;  // the last frame is padded with silence
    AVFrame* f = out_.frame;
    av_frame_unref(f);
    f->format = c->sample_fmt;
    f->sample_rate = kRate;
    f->nb_samples = count;
    if (av_channel_layout_copy(&f->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(f, 0) < 0)
      return fail("out of memory");
    for (int i = 0; i < count; ++i) {
      double v = next_sample_ + i < samples_ ? sample_value(next_sample_ + i) : 0;
      for (int ch = 0; ch < 2; ++ch) store_sample(f, i, ch, v);
    }
    f->pts = next_sample_;
    next_sample_ += count;
    return send(c, out_.audio_stream, f);
  }

  // Packed formats interleave both channels in the first plane, planar ones have a plane for each
  // channel. Floats are scaled to the range ±1, so 8192 becomes 0.25.
  static void store_sample(AVFrame* f, int i, int ch, double v) {
    switch (f->format) {
      case AV_SAMPLE_FMT_S16:
        reinterpret_cast<int16_t*>(f->data[0])[i * 2 + ch] = static_cast<int16_t>(std::lround(v));
        break;
      case AV_SAMPLE_FMT_S16P:
        reinterpret_cast<int16_t*>(f->data[ch])[i] = static_cast<int16_t>(std::lround(v));
        break;
      case AV_SAMPLE_FMT_FLT:
        reinterpret_cast<float*>(f->data[0])[i * 2 + ch] = static_cast<float>(v / 32768);
        break;
      case AV_SAMPLE_FMT_FLTP:
        reinterpret_cast<float*>(f->data[ch])[i] = static_cast<float>(v / 32768);
        break;
      default:
        break;
    }
  }

  bool send(AVCodecContext* c, AVStream* stream, AVFrame* f) {
    int r = avcodec_send_frame(c, f);
    if (r < 0) return fail(ffmpeg_error(r));
    return receive(c, stream);
  }

  // A null frame tells the encoder that no more input comes; AVERROR_EOF means it had been told
  // already.
  bool drain(AVCodecContext* c, AVStream* stream) {
    int r = avcodec_send_frame(c, nullptr);
    if (r < 0 && r != AVERROR_EOF) return fail(ffmpeg_error(r));
    return receive(c, stream);
  }

  bool receive(AVCodecContext* c, AVStream* stream) {
    for (;;) {
      int r = avcodec_receive_packet(c, out_.packet);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return fail(ffmpeg_error(r));
      // The encoder counts in its own time base, the stream in the one the muxer settled on when
      // the header was written.
      av_packet_rescale_ts(out_.packet, c->time_base, stream->time_base);
      out_.packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, ready for the next round.
      if ((r = av_interleaved_write_frame(out_.format, out_.packet)) < 0)
        return fail(ffmpeg_error(r));
    }
  }

  const Movie& m_;
  std::string& error_;
  Output out_;
  long long total_ms_ = 0, frames_ = 0, samples_ = 0;
  long long next_frame_ = 0, next_sample_ = 0;
  double phase_ = 0;
  std::vector<uint8_t> rgb_;
};

}  // namespace

// The `Writer` is destroyed on return, which closes the file, so the caller can resize it
// afterwards.
bool write_movie(const Movie& movie, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);
  Writer writer(movie, error);
  return writer.write();
}

}  // namespace tavorin
