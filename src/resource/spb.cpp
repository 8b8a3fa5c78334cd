// The SPB decoder.
#include "resource/spb.h"

#include <array>

#include "resource/bit_reader.h"

namespace tavorin {

namespace {

// m odd adds (m + 1) / 2, m even subtracts m / 2.
constexpr std::array<int8_t, 128> kDelta = [] {
  std::array<int8_t, 128> table{};
  for (int m = 0; m < 128; ++m) table[m] = int8_t(m & 1 ? (m + 1) / 2 : -(m / 2));
  return table;
}();

// The bit width of a group's four values: 3-bit code 0 → 0, 1–6 → 3–8, 7 → one more
// bit: 1 or 2.
inline int group_width(BitReader& in) {
  uint32_t t = take_bits(in, 3);
  if (t == 0) return 0;
  if (t < 7) return int(t) + 2;
  return take_bits(in, 1) ? 2 : 1;
}

struct Scan {
  int x = 1, direction = 1, row = 0;
};

void decode_plane(BitReader& in, Dib& dib, int plane) {
  const int w = dib.width, h = dib.height;
  const int stride = dib.stride;
  uint8_t* pixels = dib.pixels.data();
  // Row 0 is the top row, the last row of the bottom-up picture.
  size_t row_start = size_t(h - 1) * stride;
  fill_bits(in);
  uint8_t v = uint8_t(take_bits(in, 8));
  pixels[row_start + plane] = v;
  Scan s;
  while (s.row < h) {
    fill_bits(in);
    int b = group_width(in);
    for (int i = 0; i < 4; ++i) {
      if (b == 8)
        v = uint8_t(take_bits(in, 8));
      else if (b > 0)
        v = uint8_t(v + kDelta[take_bits(in, b)]);
      // Values after the last row, and column 1 of a picture 1 pixel wide, are dropped.
      if (s.row < h && unsigned(s.x) < unsigned(w)) pixels[row_start + size_t(s.x) * 3 + plane] = v;
      s.x += s.direction;
      if (s.x < 0 || s.x >= w) {
        s.direction = -s.direction;
        s.x = s.x < 0 ? 0 : w - 1;
        ++s.row;
        row_start -= stride;
      }
    }
  }
}

bool refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

uint64_t spb_min_stream_bytes(uint32_t width, uint32_t height) {
  // The scan visits every pixel after the first; a picture 1 pixel wide also visits
  // the missing column 1 of its top row.
  uint64_t visits = width == 1 ? uint64_t(height) : uint64_t(width) * height - 1;
  uint64_t groups = (visits + 3) / 4;
  uint64_t bits = 32 + 3 * (8 + 3 * groups);
  return (bits + 7) / 8;
}

bool spb_decode(ByteSource& source, uint64_t available, Dib& out, std::string& error) {
  out = Dib{};
  BitReader in{source, true};
  fill_bits(in);
  uint32_t w = take_bits(in, 16), h = take_bits(in, 16);
  std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (w == 0 || h == 0) return refuse(error, "SPB picture of " + size + " pixels has no pixels");
  uint64_t stride = (uint64_t(w) * 3 + 3) & ~uint64_t(3);
  if (w > kMaxPictureSide || h > kMaxPictureSide || stride * h > uint64_t(kMaxPictureBytes))
    return refuse(error, "SPB picture of " + size + " pixels is larger than a picture may be");
  if (!picture_budget_allows(stride * h))
    return refuse(error, "SPB picture of " + size + " pixels is beyond the picture budget");
  if (spb_min_stream_bytes(w, h) > available)
    return refuse(error, "SPB picture of " + size + " pixels cannot be coded in " +
                             std::to_string(available) + " bytes");
  out.width = int(w);
  out.height = int(h);
  out.bit_count = 24;
  out.stride = int(stride);
  out.image_size = int(stride * h);
  out.pixels.assign(out.image_size, 0);
  for (int plane = 0; plane < 3; ++plane) decode_plane(in, out, plane);
  return true;
}

}  // namespace tavorin
