// The starter game that `tavscript new` writes: its script and its generated files.
#pragma once

#include <string>

namespace tavorin {

struct Rgb {
  int r, g, b;
};

// A 24-bit BMP of a vertical gradient from `top` to `bottom`.
std::string gradient_bmp(int width, int height, Rgb top, Rgb bottom);
// The title music and the effect sound, as WAV files.
std::string theme_wav();
std::string chime_wav();
// The commented script, UTF-8 with the byte-order mark.
extern const char kStarterScript[];

// Writes the starter game into `folder` (made when missing; refused when it holds files).
int new_game(const std::string& folder);

}  // namespace tavorin
