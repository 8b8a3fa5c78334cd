// --audio-out: the mix as a 44100 Hz 16-bit stereo WAV file that covers the run's whole
// virtual time, written as it is mixed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_backend.h"

namespace tavorin {

namespace platform {

namespace {

constexpr uint16_t kBits = 16;
constexpr uint32_t kFrameBytes = kMixChannels * kBits / 8;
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
  put_le(h + 22, kMixChannels, 2);
  put_le(h + 24, kMixRate, 4);
  put_le(h + 28, kMixRate * kFrameBytes, 4);
  put_le(h + 32, kFrameBytes, 2);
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
  audio_out_bytes_ = 0;
  return true;
}

void HeadlessBackend::write_wav_data(const int16_t* samples, size_t frames) {
  if (!audio_out_) return;
  size_t bytes = static_cast<size_t>(
      std::min<uint64_t>(frames * kFrameBytes, kMostDataBytes - audio_out_bytes_));
  uint8_t little_endian[2 * 1024];
  for (size_t done = 0; done < bytes;) {
    size_t run = std::min(bytes - done, sizeof little_endian);
    const int16_t* from = samples + done / 2;
    for (size_t i = 0; i < run / 2; ++i)
      put_le(little_endian + 2 * i, static_cast<uint16_t>(from[i]), 2);
    if (std::fwrite(little_endian, 1, run, audio_out_) != run) return;
    audio_out_bytes_ += run;
    done += run;
  }
}

// The last part of a millisecond is mixed too, so the file lasts exactly as long as
// the run.
void HeadlessBackend::finish_wav_output() {
  if (!audio_out_) return;
  close_audio_output();
  write_header(audio_out_, static_cast<uint32_t>(audio_out_bytes_));
  std::fclose(audio_out_);
  audio_out_ = nullptr;
}

}  // namespace platform

}  // namespace tavorin
