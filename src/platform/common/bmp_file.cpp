// Writing BMP files.
#include "platform/bmp_file.h"

namespace tavorin {

namespace platform {

namespace {

// Builds a BMP in memory: a 14-byte file header, a 40-byte info header, the palette, then the
// pixel rows. bmp_file only adds the headers, so its rows must come padded and in file order;
// bmp24_file makes such rows from a colour callback and passes them on with an empty palette.
constexpr uint32_t kHeadersSize = 14 + 40;
constexpr uint32_t kPixelsPerMetreAt72Dpi = 2835;

void put_le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string bmp_file(const BmpLayout& layout, std::string_view palette, std::string_view rows) {
  const uint32_t pixels_at = kHeadersSize + static_cast<uint32_t>(palette.size());
  const uint32_t resolution = layout.optional.resolution ? kPixelsPerMetreAt72Dpi : 0;
  std::string out = "BM";
  put_le(out, pixels_at + static_cast<uint32_t>(rows.size()), 4);
  put_le(out, 0, 4);
  put_le(out, pixels_at, 4);
  put_le(out, 40, 4);
  put_le(out, static_cast<uint32_t>(layout.width), 4);
  put_le(out, static_cast<uint32_t>(layout.height), 4);
  put_le(out, 1, 2);
  put_le(out, static_cast<uint32_t>(layout.bits_per_pixel), 2);
  put_le(out, layout.compression, 4);
  put_le(out, layout.optional.image_size ? static_cast<uint32_t>(rows.size()) : 0, 4);
  put_le(out, resolution, 4);
  put_le(out, resolution, 4);
  put_le(out, static_cast<uint32_t>(palette.size() / 4), 4);
  put_le(out, 0, 4);
  out += palette;
  out += rows;
  return out;
}

std::string bmp24_file(int width, int height, const std::function<uint32_t(int, int)>& colour,
                       BmpOptionalFields optional) {
  // Each row is padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and a stride
  // of 16, so one zero byte follows.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::string rows;
  rows.reserve(stride * height);
  // The height goes into the header as a positive number, which in a BMP means the bottom row
  // comes first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) put_le(rows, colour(x, y), 3);
    rows.append(stride - 3 * width, '\0');
  }
  return bmp_file({.width = width, .height = height, .optional = optional}, "", rows);
}

}  // namespace platform

}  // namespace tavorin
