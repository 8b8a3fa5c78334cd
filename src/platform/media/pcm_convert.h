// Conversion into the mixer's format (44 100 Hz, stereo, signed 16-bit) through
// libswresample, for every decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/samplefmt.h>
}

struct SwrContext;

namespace tavorin {

namespace platform {

namespace media {

class PcmConverter {
 public:
  PcmConverter() = default;
  PcmConverter(const PcmConverter&) = delete;
  PcmConverter& operator=(const PcmConverter&) = delete;
  ~PcmConverter();

  // False when swresample takes no such input. A mono sound goes to both sides at its
  // full level, as a sound card plays a mono buffer.
  bool open(AVSampleFormat format, int channels, int rate);
  // Appends the converted frames of `frames` input frames (one pointer per plane, or
  // one for interleaved input) to `out`.
  bool convert(const uint8_t* const* planes, int frames, std::vector<int16_t>& out);
  // Appends what the resampler still holds at the end of the sound.
  bool flush(std::vector<int16_t>& out);

 private:
  SwrContext* swr_ = nullptr;
};

}  // namespace media

}  // namespace platform

}  // namespace tavorin
