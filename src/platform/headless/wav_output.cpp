// --audio-out: the mix as a 44100 Hz 16-bit stereo WAV file that covers the run's whole
// virtual time; whatever no source filled is silence.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_backend.h"

namespace tavorin {

namespace platform {

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2, kBits = 16;
constexpr uint32_t kFrameBytes = kChannels * kBits / 8;
constexpr long kHeaderBytes = 44;
// The RIFF size field (36 + data) must fit 32 bits; the data stays whole frames.
constexpr uint64_t kMostDataBytes = (0xFFFFFFFFull - 36) / kFrameBytes * kFrameBytes;

void put_le(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void write_header(FILE* f, uint32_t data_bytes) {
  uint8_t h[kHeaderBytes];
  std::memcpy(h, "RIFF", 4);
  put_le(h + 4, 36 + data_bytes, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put_le(h + 16, 16, 4);
  put_le(h + 20, 1, 2);  // PCM
  put_le(h + 22, kChannels, 2);
  put_le(h + 24, kRate, 4);
  put_le(h + 28, kRate * kFrameBytes, 4);
  put_le(h + 32, kFrameBytes, 2);
  put_le(h + 34, kBits, 2);
  std::memcpy(h + 36, "data", 4);
  put_le(h + 40, data_bytes, 4);
  std::fseek(f, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f);
}

void write_silence(FILE* f, uint64_t bytes) {
  static const char zeros[1 << 16] = {};
  while (bytes > 0) {
    size_t chunk = static_cast<size_t>(std::min<uint64_t>(bytes, sizeof zeros));
    if (std::fwrite(zeros, 1, chunk, f) != chunk) return;
    bytes -= chunk;
  }
}

}  // namespace

bool HeadlessBackend::open_wav_output(const std::string& path, std::string& error) {
  audio_out_ = std::fopen(path.c_str(), "wb");
  if (!audio_out_) {
    error = "cannot write the audio file " + path;
    return false;
  }
  write_header(audio_out_, 0);
  return true;
}

void HeadlessBackend::finish_wav_output() {
  if (!audio_out_) return;
  std::fseek(audio_out_, 0, SEEK_END);
  long end = std::ftell(audio_out_);
  uint64_t mixed = end > kHeaderBytes ? static_cast<uint64_t>(end - kHeaderBytes) : 0;
  uint64_t run_bytes = clock_us_ * kRate / 1000000 * kFrameBytes;
  uint64_t data = std::min(std::max(mixed, run_bytes), kMostDataBytes);
  if (data > mixed) write_silence(audio_out_, data - mixed);
  write_header(audio_out_, static_cast<uint32_t>(data));
  std::fclose(audio_out_);
  audio_out_ = nullptr;
}

}  // namespace platform

}  // namespace tavorin
