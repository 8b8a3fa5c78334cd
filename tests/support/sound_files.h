// Sound files made by the tests themselves: wave files around any format chunk, PCM
// tones, and Standard MIDI Files with a few notes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

inline void put_le(std::string& to, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) to.push_back(static_cast<char>(value >> (8 * i)));
}

// The 16 bytes every format chunk starts with, then `extra` (for cbSize and what follows).
inline std::string format_chunk(int tag, int channels, int rate, int bits,
                                const std::string& extra = "") {
  std::string f;
  int block = channels * bits / 8;
  put_le(f, tag, 2);
  put_le(f, channels, 2);
  put_le(f, rate, 4);
  put_le(f, rate * block, 4);
  put_le(f, block, 2);
  put_le(f, bits, 2);
  return f + extra;
}

inline std::string chunk(const char* name, const std::string& body) {
  std::string c = name;
  put_le(c, static_cast<uint32_t>(body.size()), 4);
  c += body;
  if (body.size() % 2) c.push_back('\0');
  return c;
}

inline std::string riff_wave(const std::string& format, const std::string& data) {
  std::string body = "WAVE" + chunk("fmt ", format) + chunk("data", data);
  std::string file = "RIFF";
  put_le(file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

inline std::string pcm16_bytes(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) put_le(bytes, static_cast<uint16_t>(s), 2);
  return bytes;
}

// Interleaved samples of a sine of `hz` at `rate`, on every channel alike.
inline std::vector<int16_t> sine(int frames, int channels, int rate, double hz, int amplitude) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    for (int c = 0; c < channels; ++c) s.push_back(v);
  }
  return s;
}

inline std::string wave_file_16(const std::vector<int16_t>& samples, int channels, int rate) {
  return riff_wave(format_chunk(1, channels, rate, 16), pcm16_bytes(samples));
}

// A Standard MIDI File (format 0, 480 ticks a quarter at 120 beats a minute, so a tick
// is 1/960 s): each note is played on channel 0 for `ticks`, one after the other.
inline std::string midi_file(const std::vector<int>& notes, int ticks) {
  auto delta = [](std::string& t, uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    t += bytes;
  };
  std::string track;
  for (int note : notes) {
    delta(track, 0);
    track += {'\x90', static_cast<char>(note), '\x64'};
    delta(track, static_cast<uint32_t>(ticks));
    track += {'\x80', static_cast<char>(note), '\x40'};
  }
  delta(track, 0);
  track += {'\xFF', '\x2F', '\x00'};
  std::string file = "MThd";
  for (int b : {0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}) file.push_back(static_cast<char>(b));
  file += "MTrk";
  for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<char>(track.size() >> shift));
  return file + track;
}

}  // namespace tavorin
