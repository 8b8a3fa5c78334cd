// 24-bit BMP files: the pictures the SPB coding packs, and what its entries unpack to.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tavorin {

struct Picture24 {
  int width = 0, height = 0, stride = 0;
  std::vector<uint8_t> pixels;  // bottom-up rows of blue, green, red, padded to 4 bytes
};

// An uncompressed, bottom-up 24-bit BMP; nullopt for every other file.
std::optional<Picture24> read_bmp24(const std::vector<uint8_t>& file);
// The BMP file with a 40-byte header.
std::vector<uint8_t> write_bmp24(const Picture24& picture);
// The size of that file for a picture of w × h.
uint64_t bmp24_file_size(int width, int height);

}  // namespace tavorin
