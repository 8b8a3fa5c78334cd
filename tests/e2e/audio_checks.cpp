// The audio directives of the e2e runner. The mix is 44100 Hz, 16-bit stereo; a level
// is measured on the left channel with a Goertzel filter under a Hann window, in dB of
// full scale (a sine whose peak is 32768 is 0 dB).
#include "audio_checks.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Checks a recorded mix against one directive of a test. check_audio loads the wave data, parses
// the numbers, turns times relative to the anchor into frame positions, and then measures a tone,
// looks for silence or compares the total length. Problems go to the fail callback as text and end
// the check; a passing check reports nothing.
constexpr double kRate = 44100;
constexpr double kNoLevel = -200;  // the level of a tone that is not there at all

struct Mix {
  std::vector<int16_t> samples;  // interleaved, left first
  size_t frames() const { return samples.size() / 2; }
};

// Starts at the highest byte, so 44 AC 00 00 in hex gives 0xAC44, or 44100. The cast keeps bytes
// above 127 from being sign-extended. The caller ensures that four bytes exist.
uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// The data chunk of a RIFF wave file.
std::optional<Mix> read_mix(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return std::nullopt;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t length = le32(bytes, at + 4);
    if (bytes.compare(at, 4, "data") == 0) {
      // A length that runs past the file is cut to the bytes present, and the loop below drops an
      // odd last byte.
      size_t end = std::min<size_t>(bytes.size(), at + 8 + length);
      Mix mix;
      for (size_t i = at + 8; i + 1 < end; i += 2)
        mix.samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                   static_cast<uint8_t>(bytes[i + 1]) << 8));
      return mix;
    }
    // RIFF chunks are padded to an even size: a chunk of length 5 at offset 12 is followed by one
    // at 26.
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

// Fractions are cut off, so 1.5 ms is frame 66. The value must not be negative, which check_audio
// ensures for its ranges.
size_t frame_at(double ms) { return static_cast<size_t>(ms * kRate / 1000); }

double level_db(const Mix& mix, size_t from, size_t to, double hz) {
  size_t n = to - from;
  // The Hann window divides by n - 1, so a single frame cannot be measured.
  if (n < 2) return kNoLevel;
  double w = 2 * M_PI * hz / kRate, coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0, window_sum = 0;
  for (size_t i = 0; i < n; ++i) {
    double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
    window_sum += hann;
    double s0 = mix.samples[2 * (from + i)] * hann + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double real = s1 - s2 * std::cos(w), imaginary = s2 * std::sin(w);
  // Dividing by the window sum removes the effect of length and window, and the factor 2 restores
  // the peak of a sine. A peak of 16384 thus gives about -6.02 dB.
  double amplitude = 2 * std::sqrt(real * real + imaginary * imaginary) / window_sum;
  // The logarithm of zero is avoided by returning the fixed floor.
  return amplitude > 0 ? 20 * std::log10(amplitude / 32768) : kNoLevel;
}

std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // One malformed word discards the whole list, so "100 2x" fails the count test in check_audio
    // instead of passing as a shorter list.
    if (*end != '\0') return {};
    out.push_back(value);
  }
  return out;
}

std::string shown(double value) {
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << value;
  return out.str();
}

}  // namespace

fs::path audio_out_of(const std::vector<std::string>& args, const fs::path& game) {
  // The last argument is not tested, as no value could follow it. Joining keeps a relative path
  // under the game directory, while an absolute one replaces it. The empty result means no mix.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--audio-out") return (game / args[i + 1]).lexically_normal();
  return {};
}

bool is_audio_directive(const std::string& verb) { return verb.rfind("audio-", 0) == 0; }

void check_audio(const std::string& verb, const std::string& rest, const AudioCheckContext& at,
                 const std::function<void(const std::string&)>& fail) {
  const std::string line = verb + " " + rest;
  if (at.mix.empty()) return fail(line + ": the run has no --audio-out");
  auto mix = read_mix(at.mix);
  if (!mix) return fail(line + ": cannot read the mix " + at.mix.string());
  std::vector<double> n = numbers(rest);
  if (verb == "audio-whole-run") {
    if (at.run_ms < 0) return fail(line + ": the run has no exit record");
    long long wanted = static_cast<long long>(frame_at(at.run_ms));
    long long got = static_cast<long long>(mix->frames());
    // 44 frames are just under 1 ms: a run of 1000 ms accepts 44056 to 44144 frames. The counts
    // are signed because the mix may be the shorter one.
    if (std::llabs(got - wanted) > 44)
      fail(line + ": the mix has " + std::to_string(got) + " frames, the run " +
           std::to_string(wanted));
    return;
  }
  // A level takes start, end, frequency, lowest and highest dB; the other verbs take start and
  // end.
  size_t needed = verb == "audio-level" ? 5 : 2;
  if (n.size() != needed || n[1] <= n[0] || at.anchor_ms + n[0] < 0)
    return fail("bad line: " + line);
  // With the anchor at 1000 ms, the range 0 to 500 covers frames 44100 up to, but not including,
  // 66150. An end equal to the mix length is therefore allowed.
  size_t from = frame_at(at.anchor_ms + n[0]), to = frame_at(at.anchor_ms + n[1]);
  if (to > mix->frames())
    return fail(line + ": the mix ends at frame " + std::to_string(mix->frames()));
  if (verb == "audio-level") {
    double level = level_db(*mix, from, to, n[2]);
    if (level < n[3] || level > n[4]) fail(line + ": the level is " + shown(level) + " dB");
  } else if (verb == "audio-silent") {
    // Runs over both channels, so halving the sample index gives the frame to report.
    for (size_t i = 2 * from; i < 2 * to; ++i)
      if (mix->samples[i] != 0)
        return fail(line + ": sample " + std::to_string(mix->samples[i]) + " at frame " +
                    std::to_string(i / 2));
  } else if (verb == "audio-unbroken") {
    // A frame counts as a break when both channels are exactly zero; sound in one channel is
    // enough to pass.
    for (size_t f = from; f < to; ++f)
      if (mix->samples[2 * f] == 0 && mix->samples[2 * f + 1] == 0)
        return fail(line + ": silent frame " + std::to_string(f));
  } else {
    fail("unknown expect directive: " + verb);
  }
}

}  // namespace tavorin
