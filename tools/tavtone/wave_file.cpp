// Tones as PCM samples, and RIFF wave files around them (also malformed ones, for the
// tests of what the engine refuses).
#include <cmath>

#include "tavtone.h"

namespace tavorin {

namespace {

void put_le(std::string& to, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) to.push_back(static_cast<char>(value >> (8 * i)));
}

std::string chunk(const char* name, const std::string& body) {
  std::string c = name;
  put_le(c, static_cast<uint32_t>(body.size()), 4);
  c += body;
  // Chunks start at even offsets, so an odd body gets a zero byte that its length field doesn't
  // count: 441 bytes are stated as 441 and take up 442.
  if (body.size() % 2) c.push_back('\0');
  return c;
}

std::string format_body(const Tone& tone, const WaveLayout& layout) {
  std::string f;
  int block = tone.channels * layout.bits / 8;
  put_le(f, 1, 2);  // PCM
  put_le(f, tone.channels, 2);
  put_le(f, tone.rate, 4);
  put_le(f, tone.rate * block, 4);
  put_le(f, block, 2);
  put_le(f, layout.bits, 2);
  // The max keeps the 16 bytes of fields whole if a smaller length is asked for.
  f.resize(std::max<size_t>(f.size(), layout.format_length), '\0');
  return f;
}

std::string data_body(const std::vector<int16_t>& samples, int bits) {
  std::string d;
  for (int16_t s : samples) {
    if (bits == 8)
      d.push_back(static_cast<char>((s >> 8) + 128));
    else
      put_le(d, static_cast<uint16_t>(s), 2);
  }
  return d;
}

}  // namespace

std::vector<int16_t> tone_samples(const Tone& tone) {
  // Fractions of a frame are dropped: 1 ms at 44100 gives 44 frames.
  long frames = static_cast<long>(tone.ms) * tone.rate / 1000;
  std::vector<int16_t> samples;
  samples.reserve(frames * tone.channels);
  for (long i = 0; i < frames; ++i) {
    // At 441 Hz and 44100 a period has 100 samples; with the half-sample shift, samples 49 and 50
    // fall on either side of the zero crossing, as 257 and -257.
    double phase = 2 * M_PI * tone.hz * (i + 0.5) / tone.rate;
    auto value = static_cast<int16_t>(std::lrint(tone.amplitude * std::sin(phase)));
    for (int c = 0; c < tone.channels; ++c) samples.push_back(value);
  }
  return samples;
}

std::string wave_file(const Tone& tone, const WaveLayout& layout) {
  std::string body = "WAVE" + chunk("fmt ", format_body(tone, layout)) +
                     chunk("data", data_body(tone_samples(tone), layout.bits));
  std::string file = "RIFF";
  // Counts everything after this field, "WAVE" included, so it is 8 less than the file size.
  put_le(file, static_cast<uint32_t>(body.size()), 4);
  file += body;
  // Cutting comes last, so the length fields still state the full sizes. A cut at or past the end
  // changes nothing, and 0 leaves an empty file.
  if (layout.cut_after >= 0 && static_cast<size_t>(layout.cut_after) < file.size())
    file.resize(layout.cut_after);
  return file;
}

}  // namespace tavorin
