// Writing a picture as a BMP file the script names: the picture tools and the
// screenshots share it.
#pragma once

#include <string>

namespace tavorin {

struct Dib;

// The BMP bytes of `dib`: the file header ("BM", size, bfOffBits = 54 + palette bytes),
// the 40-byte info header (biPlanes 1, biCompression 0, biSizeImage 0, no resolution,
// biClrUsed 0 for pictures without a palette), the palette of 1-, 4- and 8-bit
// pictures, and the rows ((bit count × width + 31) / 32 × 4 bytes each, bottom-up).
std::string bmp_bytes(const Dib& dib);

// Creates or replaces the file `name` with the picture. Names outside the game folder
// are refused (traced with `command`); false when refused, when there is no picture or
// when the file cannot be written.
bool write_bmp(const Dib& dib, const std::string& name, const char* command);

}  // namespace tavorin
