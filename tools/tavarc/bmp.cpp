// 24-bit BMP files.
#include "bmp.h"

#include "platform/bmp_file.h"

namespace tavorin {

namespace {

// Turns 24-bit BMP files into Picture24 and back, with rows kept bottom-up and padded in both.
// Reading checks the header fields before it copies pixels; writing leaves the header to
// platform::bmp_file.
uint32_t little_endian(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t value = 0;
  // Starts at the highest byte: 36 00 00 00 gives 0x36, or 54. The caller must have checked that
  // the bytes exist.
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

// Rounds a row up to a multiple of 4: width 3 is 9 bytes, padded to 12.
int stride_for(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

std::optional<Picture24> read_bmp24(const std::vector<uint8_t>& file) {
  // 54 is the 14-byte file header plus the 40-byte picture header, so the fixed offsets read below
  // lie inside the file.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  uint32_t pixels_at = little_endian(file, 10, 4), header_size = little_endian(file, 14, 4);
  int32_t width = int32_t(little_endian(file, 18, 4)), height = int32_t(little_endian(file, 22, 4));
  // A negative height marks a top-down BMP, so the height test refuses those too.
  if (header_size < 40 || little_endian(file, 26, 2) != 1 || little_endian(file, 28, 2) != 24 ||
      little_endian(file, 30, 4) != 0 || width <= 0 || height <= 0 || width > 16384 ||
      height > 16384)
    return std::nullopt;
  Picture24 picture{width, height, stride_for(width), {}};
  uint64_t bytes = uint64_t(picture.stride) * uint64_t(height);
  // The offset is compared first, so that the subtraction cannot wrap below zero.
  if (pixels_at > file.size() || bytes > file.size() - pixels_at) return std::nullopt;
  picture.pixels.assign(file.begin() + pixels_at, file.begin() + pixels_at + bytes);
  // Row padding is not part of the picture; the decoder leaves it zero.
  for (int y = 0; y < height; ++y)
    for (int x = width * 3; x < picture.stride; ++x)
      picture.pixels[size_t(y) * picture.stride + x] = 0;
  return picture;
}

uint64_t bmp24_file_size(int width, int height) {
  return 54 + uint64_t(stride_for(width)) * height;
}

std::vector<uint8_t> write_bmp24(const Picture24& picture) {
  std::string_view rows(reinterpret_cast<const char*>(picture.pixels.data()),
                        picture.pixels.size());
  std::string file = platform::bmp_file(
      {.width = picture.width, .height = picture.height, .optional = {.resolution = false}}, "",
      rows);
  return std::vector<uint8_t>(file.begin(), file.end());
}

}  // namespace tavorin
