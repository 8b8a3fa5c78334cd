// The pictures and sounds of the starter game, drawn and synthesised here so that the
// template needs no files of its own: 24-bit BMP pictures and 16-bit mono WAV sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "starter_game.h"

namespace tavorin {

namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

constexpr int kRate = 22050;

// A tone with a short fade at both ends, so that notes join without clicks.
void add_note(std::vector<int16_t>& samples, double frequency, double seconds, double level) {
  int count = static_cast<int>(seconds * kRate);
  int fade = kRate / 100;
  for (int i = 0; i < count; ++i) {
    double envelope =
        std::min({1.0, i / static_cast<double>(fade), (count - i) / static_cast<double>(fade)});
    double wave = std::sin(2 * M_PI * frequency * i / kRate);
    samples.push_back(static_cast<int16_t>(wave * envelope * level * 32767));
  }
}

std::string wav_bytes(const std::vector<int16_t>& samples) {
  std::string out = "RIFF";
  put32(out, 36 + samples.size() * 2);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, samples.size() * 2);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

std::string gradient_bmp(int width, int height, Rgb top, Rgb bottom) {
  int stride = (width * 3 + 3) / 4 * 4;
  std::string out = "BM";
  put32(out, 54 + stride * height);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, width);
  put32(out, height);
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int row = height - 1; row >= 0; --row) {  // bottom-up
    auto mix = [&](int a, int b) { return static_cast<char>(a + (b - a) * row / (height - 1)); };
    std::string line;
    for (int x = 0; x < width; ++x) {
      line += mix(top.b, bottom.b);
      line += mix(top.g, bottom.g);
      line += mix(top.r, bottom.r);
    }
    line.resize(stride, '\0');
    out += line;
  }
  return out;
}

std::string theme_wav() {
  // A slow arpeggio, C major then A minor, twice over: about four seconds, looped by bgm.
  const double notes[] = {261.63, 329.63, 392.00, 329.63, 220.00, 261.63, 329.63, 261.63};
  std::vector<int16_t> samples;
  for (int round = 0; round < 2; ++round)
    for (double f : notes) add_note(samples, f, 0.25, 0.25);
  return wav_bytes(samples);
}

std::string chime_wav() {
  std::vector<int16_t> samples;
  add_note(samples, 880.0, 0.12, 0.35);
  add_note(samples, 1318.5, 0.25, 0.3);
  return wav_bytes(samples);
}

}  // namespace tavorin
