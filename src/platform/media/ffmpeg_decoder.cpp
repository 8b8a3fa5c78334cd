// FFmpeg decoding: demux, decode, convert, one packet at a time, kept in a small
// pending buffer from which the caller takes what it asks for.
#include "platform/media/ffmpeg_decoder.h"
#include "platform/media/decoders.h"

#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace tavorin {

namespace platform {

namespace media {

namespace {
// Turns a sound file, or bytes in memory, into interleaved 16-bit samples that the caller pulls in
// whatever amounts it likes. Both factories run open, which sets up FFmpeg's reader, demuxer and
// codec. After that, decode serves samples from pending_ and calls decode_more whenever that
// buffer runs dry; decode_more feeds packets until a frame comes out, and convert_frame appends it
// to pending_. The flags input_ended_ and ended_ separate the end of the packets from the end of
// the sound, because the codec may still hold frames when the packets run out.
constexpr int kIoBufferBytes = 1 << 16;
}

void silence_ffmpeg_log() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

FfmpegDecoder::~FfmpegDecoder() { close(); }

std::unique_ptr<FfmpegDecoder> FfmpegDecoder::open_file(const std::string& path,
                                                        std::string& error) {
  std::unique_ptr<FfmpegDecoder> decoder(new FfmpegDecoder);
  decoder->path_ = path;
  if (!decoder->open(nullptr, error)) return nullptr;
  return decoder;
}

std::unique_ptr<FfmpegDecoder> FfmpegDecoder::open_memory(std::string_view bytes,
                                                          const char* format, std::string& error) {
  std::unique_ptr<FfmpegDecoder> decoder(new FfmpegDecoder);
  decoder->memory_.bytes = bytes;
  if (!decoder->open(format, error)) return nullptr;
  return decoder;
}

// A failure may leave some members set; the factory then drops the decoder, whose destructor
// releases them through close.
bool FfmpegDecoder::open(const char* format_name, std::string& error) {
  silence_ffmpeg_log();
  format_ = avformat_alloc_context();
  if (!format_) return false;
  if (path_.empty()) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, &memory_, MemoryInput::read, nullptr,
                             MemoryInput::seek);
    // The buffer belongs to the I/O context only once that exists, so a failure here must free it
    // by hand.
    if (!io_) {
      av_free(buffer);
      return false;
    }
    format_->pb = io_;
  }
  // A null format name leaves forced null, and FFmpeg then works out the format from the content.
  const AVInputFormat* forced = format_name ? av_find_input_format(format_name) : nullptr;
  if (open_confined_input(&format_, path_.empty() ? nullptr : path_.c_str(), forced) < 0) {
    error = "not a sound file FFmpeg can read";
    return false;
  }
  if (avformat_find_stream_info(format_, nullptr) < 0) {
    error = "the file's streams cannot be read";
    return false;
  }
  const AVCodec* codec = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream_ < 0 || !codec) {
    error = "the file holds no sound that FFmpeg can decode";
    return false;
  }
  codec_ = avcodec_alloc_context3(codec);
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!codec_ || !packet_ || !frame_ ||
      avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0 ||
      avcodec_open2(codec_, codec, nullptr) < 0) {
    error = "the file's sound cannot be decoded";
    return false;
  }
  return true;
}

void FfmpegDecoder::close() {
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
  // FFmpeg leaves a reader supplied by the caller open when it closes the input, so it is freed
  // here, after the demuxer that used it. The buffer is taken from the context because FFmpeg may
  // have replaced the one first allocated.
  if (io_) {
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  stream_ = -1;
  converter_open_ = false;
  input_ended_ = ended_ = false;
  pending_.clear();
  pending_at_ = 0;
  memory_.at = 0;
}

bool FfmpegDecoder::convert_frame() {
  // The converter is set up from the first decoded frame and kept until close clears the flag.
  if (!converter_open_) {
    converter_open_ = converter_.open(static_cast<AVSampleFormat>(frame_->format),
                                      frame_->ch_layout.nb_channels, frame_->sample_rate);
    if (!converter_open_) return false;
  }
  return converter_.convert(frame_->extended_data, frame_->nb_samples, pending_);
}

bool FfmpegDecoder::decode_more() {
  while (!ended_) {
    int received = avcodec_receive_frame(codec_, frame_);
    if (received == 0) {
      bool converted = convert_frame();
      av_frame_unref(frame_);
      if (!converted) break;
      return true;
    }
    if (received == AVERROR_EOF) break;
    // EAGAIN means the codec wants another packet; other errors end the sound.
    if (received != AVERROR(EAGAIN)) break;
    if (input_ended_) break;
    int read = av_read_frame(format_, packet_);
    // A read error counts as the end of input too. The null packet starts draining, so frames held
    // back in the codec still come out.
    if (read < 0) {
      input_ended_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    // A packet the decoder refuses is skipped, as players skip a damaged stretch.
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
  }
  // The flush may add last samples to pending_ although this call returns false; ended_ keeps it
  // from running twice.
  if (!ended_ && converter_open_) converter_.flush(pending_);
  ended_ = true;
  return false;
}

size_t FfmpegDecoder::decode(int16_t* out, size_t frames) {
  size_t done = 0;
  while (done < frames) {
    // pending_at_ counts samples, not frames: with two channels, 600 samples of which 200 are used
    // leave 200 frames.
    size_t ready = (pending_.size() - pending_at_) / kMixChannels;
    if (ready == 0) {
      pending_.clear();
      pending_at_ = 0;
      // False alone is not the end, since the flush may have left samples to hand out.
      if (!decode_more() && pending_.empty()) break;
      continue;
    }
    size_t take = std::min(ready, frames - done);
    std::memcpy(out + done * kMixChannels, pending_.data() + pending_at_,
                take * kMixChannels * sizeof(int16_t));
    pending_at_ += take * kMixChannels;
    done += take;
  }
  return done;
}

bool FfmpegDecoder::rewind() {
  if (path_.empty()) return false;
  close();
  std::string error;
  return open(nullptr, error);
}

std::unique_ptr<StreamDecoder> open_media_decoder(const std::string& path, std::string& error) {
  return FfmpegDecoder::open_file(path, error);
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin
