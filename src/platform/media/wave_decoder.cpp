// Wave sounds: PCM converted as it is, any other format decoded by FFmpeg from the
// file's own format chunk and data.
#include <cstring>

#include "platform/audio.h"
#include "platform/media/decoders.h"
#include "platform/media/ffmpeg_decoder.h"
#include "platform/media/pcm_convert.h"

namespace tavorin {

namespace platform {

namespace media {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr size_t kFormatFieldsBytes = 16;

uint32_t little_endian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

void put_little_endian(std::string& to, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) to.push_back(static_cast<char>(value >> (8 * i)));
}

bool convert_pcm(int bits, int channels, uint32_t rate, std::string_view data, PcmSound& out) {
  PcmConverter converter;
  if (!converter.open(bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16, channels,
                      static_cast<int>(rate)))
    return false;
  size_t frame_bytes = static_cast<size_t>(channels) * bits / 8;
  size_t frames = data.size() / frame_bytes;
  // Converted a second at a time, so no count handed to swresample can overflow an int.
  for (size_t at = 0; at < frames; at += rate) {
    size_t count = std::min<size_t>(rate, frames - at);
    const auto* start = reinterpret_cast<const uint8_t*>(data.data() + at * frame_bytes);
    if (!converter.convert(&start, static_cast<int>(count), out.samples)) return false;
  }
  return converter.flush(out.samples);
}

// The file rebuilt around its own format chunk and data, for FFmpeg's wave demuxer.
std::string riff_file(std::string_view format_chunk, std::string_view data) {
  std::string file = "RIFF";
  put_little_endian(file, 0, 4);  // the demuxer does not need the size
  file += "WAVEfmt ";
  put_little_endian(file, static_cast<uint32_t>(format_chunk.size()), 4);
  file += format_chunk;
  if (format_chunk.size() % 2) file.push_back('\0');
  file += "data";
  put_little_endian(file, static_cast<uint32_t>(data.size()), 4);
  file += data;
  return file;
}

bool decode_with_ffmpeg(std::string_view format_chunk, std::string_view data, PcmSound& out) {
  std::string file = riff_file(format_chunk, data);
  std::string error;
  std::unique_ptr<FfmpegDecoder> decoder = FfmpegDecoder::open_memory(file, "wav", error);
  if (!decoder) return false;
  constexpr size_t kPieceFrames = 16384;
  for (;;) {
    size_t at = out.samples.size();
    out.samples.resize(at + kPieceFrames * kMixChannels);
    size_t got = decoder->decode(out.samples.data() + at, kPieceFrames);
    out.samples.resize(at + got * kMixChannels);
    if (got < kPieceFrames) break;
  }
  out.samples.shrink_to_fit();
  return true;
}

}  // namespace

bool decode_wave(std::string_view format_chunk, std::string_view data, PcmSound& out) {
  out = PcmSound{};
  if (format_chunk.size() < kFormatFieldsBytes) return false;
  uint32_t tag = little_endian(format_chunk, 0, 2);
  int channels = static_cast<int>(little_endian(format_chunk, 2, 2));
  uint32_t rate = little_endian(format_chunk, 4, 4);
  int bits = static_cast<int>(little_endian(format_chunk, 14, 2));
  bool ok = tag == kFormatPcm && (bits == 8 || bits == 16)
                ? convert_pcm(bits, channels, rate, data, out)
                : decode_with_ffmpeg(format_chunk, data, out);
  if (!ok) out = PcmSound{};
  return ok;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin
