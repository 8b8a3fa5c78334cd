// --audio-out: the mix as a 44100 Hz 16-bit stereo WAV file. Until sources are mixed
// the file holds no samples, but it is always a valid WAV file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_backend.h"

namespace tavorin {

namespace platform {

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2, kBits = 16;

void put_le(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void write_header(FILE* f, uint32_t data_bytes) {
  uint8_t h[44];
  std::memcpy(h, "RIFF", 4);
  put_le(h + 4, 36 + data_bytes, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put_le(h + 16, 16, 4);
  put_le(h + 20, 1, 2);  // PCM
  put_le(h + 22, kChannels, 2);
  put_le(h + 24, kRate, 4);
  put_le(h + 28, kRate * kChannels * kBits / 8, 4);
  put_le(h + 32, kChannels * kBits / 8, 2);
  put_le(h + 34, kBits, 2);
  std::memcpy(h + 36, "data", 4);
  put_le(h + 40, data_bytes, 4);
  std::fseek(f, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f);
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
  long size = std::ftell(audio_out_);
  write_header(audio_out_, size > 44 ? static_cast<uint32_t>(size - 44) : 0);
  std::fclose(audio_out_);
  audio_out_ = nullptr;
}

}  // namespace platform

}  // namespace tavorin
