// BMP files with the 40-byte header: the one writer behind the dumps, the archive tool, the
// picture tool and the tests' pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// Two header fields that readers may ignore and writers fill in or leave 0: the byte
// count of the rows and the resolution (72 dpi). Pictures from elsewhere come both ways.
struct BmpOptionalFields {
  bool image_size = true;
  bool resolution = true;
};
// Both left 0, as most of the tests' pictures have them.
inline constexpr BmpOptionalFields kNoOptionalFields{false, false};

struct BmpLayout {
  int width = 0, height = 0;  // a positive height stores the rows bottom-up
  int bits_per_pixel = 24;
  uint32_t compression = 0;
  BmpOptionalFields optional;
};

// The file: its two headers, then `palette` (4-byte entries, all of them counted as used)
// and `rows` (each padded to 4 bytes) as given.
std::string bmp_file(const BmpLayout& layout, std::string_view palette, std::string_view rows);

// A 24-bit picture whose pixel (x, y counted from the top) is colour(x, y), 0xRRGGBB;
// colour is asked for in file order: the bottom row first, each row from the left.
std::string bmp24_file(int width, int height, const std::function<uint32_t(int, int)>& colour,
                       BmpOptionalFields optional = {});

}  // namespace platform

}  // namespace tavorin
