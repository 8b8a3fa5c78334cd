// tavmovie: the test movies, made from numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

struct Segment {
  uint32_t rgb = 0;  // 0xRRGGBB
  int ms = 1000;
  double hz = 0;  // the tone under it; 0 = silence
};

struct Movie {
  std::string path;
  int width = 64, height = 48;
  int fps = 10;
  std::string codec = "rawvideo";
  std::string audio_codec;  // "" = the container's usual one
  int amplitude = 8192;
  bool sound = true;
  bool pattern = false;
  long cut_after = -1;  // the file ends after this many bytes (-1: whole)
  std::vector<Segment> segments;
};

// Frame n shows the colour of the segment in which n / fps seconds fall; the sound's
// sample k is the sine of the segment in which k / 44100 seconds fall, its phase
// carried on across segments and taken half a sample late, as tavtone's tones are.
bool write_movie(const Movie& movie, std::string& error);

}  // namespace tavorin
