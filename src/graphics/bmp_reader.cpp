// The BMP reader: headers, palette and rows, checked against the size of the data.
#include <algorithm>
#include <cstring>

#include "graphics/image_decoders.h"
#include "graphics/surface.h"
#include "platform/files.h"

namespace tavorin {

namespace {

constexpr size_t kHeadersSize = 14 + 40;
constexpr size_t kMaxFileSize = static_cast<size_t>(kMaxPictureBytes) + (1 << 20);

uint32_t u32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(b[at + k]);
  return v;
}
uint16_t u16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint8_t five_to_eight(unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); }

// One stored row of a 16- or 32-bit picture as 24-bit pixels.
void convert_row(const uint8_t* in, uint8_t* out, int width, int bits) {
  for (int x = 0; x < width; ++x, out += 3) {
    if (bits == 32) {
      std::memcpy(out, in + 4 * x, 3);
      continue;
    }
    const unsigned v = in[2 * x] | in[2 * x + 1] << 8;
    out[0] = five_to_eight(v & 31);
    out[1] = five_to_eight(v >> 5 & 31);
    out[2] = five_to_eight(v >> 10 & 31);
  }
}

bool supported_depth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool read_bmp(std::string_view bytes, Surface& target) {
  if (bytes.size() < kHeadersSize) return false;
  const int width = static_cast<int32_t>(u32(bytes, 18));
  const int height = static_cast<int32_t>(u32(bytes, 22));
  const int bits = u16(bytes, 28);
  const uint32_t compression = u32(bytes, 30);
  const uint32_t colours_used = u32(bytes, 46);
  const int kept_bits = bits == 16 || bits == 32 ? 24 : bits;
  if (!supported_depth(bits) || !dib_fits(width, height, kept_bits)) return false;

  // The file must hold the palette and the rows before the picture is made. Compressed
  // rows are never decoded (the picture stays black), but their file is held to the
  // same length, so that a few bytes cannot claim a picture of any size.
  const uint64_t palette_count =
      colours_used ? colours_used : static_cast<uint64_t>(palette_entries_for(bits));
  const uint64_t pixel_start = kHeadersSize + 4 * palette_count;
  const uint64_t file_stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  if (pixel_start > bytes.size() || file_stride * height > bytes.size() - pixel_start) return false;

  if (!surface_create(target, width, height, kept_bits)) return false;
  Dib& dib = target.dib;
  const bool has_rows = compression == 0;
  const size_t kept_palette = std::min<uint64_t>(palette_count, dib.palette_entries);
  if (kept_palette) std::memcpy(dib.palette.data(), bytes.data() + kHeadersSize, 4 * kept_palette);
  if (!has_rows) return true;

  const auto* rows = reinterpret_cast<const uint8_t*>(bytes.data() + pixel_start);
  if (kept_bits == bits) {
    std::memcpy(dib.pixels.data(), rows, dib.image_size);
    return true;
  }
  for (int y = 0; y < height; ++y)
    convert_row(rows + file_stride * y, dib.pixels.data() + static_cast<size_t>(dib.stride) * y,
                width, bits);
  return true;
}

bool read_bmp_file(const std::string& path, Surface& target) {
  std::string bytes;
  if (!platform::read_whole_file(path, bytes) || bytes.size() > kMaxFileSize) return false;
  return read_bmp(bytes, target);
}

}  // namespace tavorin
