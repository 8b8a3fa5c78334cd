// GIF pictures: the first frame decoded by FFmpeg from bytes in memory.
#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/media/decoders.h"
#include "platform/media/ffmpeg_decoder.h"
#include "platform/media/ffmpeg_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace tavorin {

namespace platform {

namespace media {

namespace {

// Decodes the first frame of a GIF held in memory and writes it as 24-bit BGR into a picture the
// caller provides. GifDecoding owns the FFmpeg objects; its open must succeed before first_frame
// may run, and its destructor cleans up on every return path. The caller is asked twice: fits may
// turn the size down before a scaler is made, and room then supplies the pixels.
constexpr int kIoBufferBytes = 1 << 16;

// Everything FFmpeg hands out for one decoding, released together.
struct GifDecoding {
  // FFmpeg keeps a pointer to this member as its reader's state, so the struct must stay in place
  // while io exists.
  MemoryInput input;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  ~GifDecoding() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  bool open() {
    format = avformat_alloc_context();
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (!format || !buffer) {
      av_free(buffer);
      return false;
    }
    // No seek callback is given, so FFmpeg reads the bytes strictly forwards.
    io = avio_alloc_context(buffer, kIoBufferBytes, 0, &input, MemoryInput::read, nullptr, nullptr);
    if (!io) {
      av_free(buffer);
      return false;
    }
    format->pb = io;
    // On failure FFmpeg frees the context and nulls format, which the destructor's close accepts.
    if (open_confined_input(&format, nullptr, av_find_input_format("gif")) < 0) return false;
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return false;
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    // The index is stored last, once the codec is open; this-> is needed because the local
    // variable hides the member.
    return codec && packet && frame &&
           avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
           avcodec_open2(codec, decoder, nullptr) >= 0 && (this->stream = stream, true);
  }

  bool first_frame() {
    while (av_read_frame(format, packet) >= 0) {
      const bool ours = packet->stream_index == stream;
      const bool sent = ours && avcodec_send_packet(codec, packet) >= 0;
      // The codec keeps its own reference to what it needs, so the packet can be released before
      // the frame is fetched.
      av_packet_unref(packet);
      if (sent && avcodec_receive_frame(codec, frame) == 0) return true;
    }
    // Without a frame by the end of the input, the null packet makes the codec give up one it may
    // have held back.
    avcodec_send_packet(codec, nullptr);
    return avcodec_receive_frame(codec, frame) == 0;
  }

  int stream = -1;
};

}  // namespace

bool decode_gif(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                const std::function<PixelView(int width, int height)>& room) {
  if (bytes.size() < 6 || bytes.substr(0, 4) != "GIF8") return false;
  silence_ffmpeg_log();
  GifDecoding d;
  d.input.bytes = bytes;
  if (!d.open() || !d.first_frame()) return false;
  const int width = d.frame->width, height = d.frame->height;
  if (width <= 0 || height <= 0 || !fits(width, height)) return false;
  d.scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(d.frame->format), width,
                            height, AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
  if (!d.scaler) return false;
  const PixelView target = room(width, height);
  // The scaler writes exactly width × height pixels, so a view of another size is refused.
  if (!target.bits || target.width != width || target.height != height) return false;
  // The rows are written top row first into the bottom-up picture.
  uint8_t* rows[4] = {target.row(0), nullptr, nullptr, nullptr};
  // The negative stride steps backwards through memory: with a stride of 32, each row starts 32
  // bytes before the one above it.
  int strides[4] = {-target.stride, 0, 0, 0};
  return sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, height, rows, strides) == height;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin
