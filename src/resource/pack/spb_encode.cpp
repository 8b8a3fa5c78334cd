// The SPB encoder: it walks each plane in the decoder's serpentine order and codes
// every four values with the narrowest width that holds their differences.
#include <algorithm>

#include "resource/pack/bit_writer.h"
#include "resource/pack/encoders.h"

namespace tavorin {

namespace {

// Whether difference d (−128…127) can be coded in b bits, 1 ≤ b ≤ 7: from
// −(2^(b−1) − 1) to 2^(b−1).
bool fits(int d, int b) { return d <= (1 << (b - 1)) && d >= -((1 << (b - 1)) - 1); }

uint32_t difference_code(int d) { return d > 0 ? uint32_t(2 * d - 1) : uint32_t(-2 * d); }

int narrowest_width(const int (&differences)[4]) {
  if (std::all_of(std::begin(differences), std::end(differences), [](int d) { return d == 0; }))
    return 0;
  for (int b = 1; b < 8; ++b)
    if (std::all_of(std::begin(differences), std::end(differences),
                    [b](int d) { return fits(d, b); }))
      return b;
  return 8;
}

void put_width(BitWriter& out, int b) {
  if (b == 1 || b == 2)
    out.put(7 << 1 | (b - 1), 4);
  else
    out.put(b == 0 ? 0 : uint32_t(b - 2), 3);
}

struct Plane {
  int width, height, stride, plane;
  const uint8_t* pixels;
  // Row 0 is the top row.
  uint8_t at(int row, int x) const {
    return pixels[size_t(height - 1 - row) * stride + size_t(x) * 3 + plane];
  }
};

void encode_plane(BitWriter& out, const Plane& p) {
  uint8_t v = p.at(0, 0);
  out.put(v, 8);
  int x = 1, direction = 1, row = 0;
  while (row < p.height) {
    uint8_t values[4];
    int differences[4];
    uint8_t previous = v;
    for (int i = 0; i < 4; ++i) {
      // A value the decoder drops repeats the previous one, which costs nothing.
      bool stored = row < p.height && x >= 0 && x < p.width;
      values[i] = stored ? p.at(row, x) : previous;
      differences[i] = int8_t(uint8_t(values[i] - previous));
      previous = values[i];
      x += direction;
      if (x < 0 || x >= p.width) {
        direction = -direction;
        x = x < 0 ? 0 : p.width - 1;
        ++row;
      }
    }
    int b = narrowest_width(differences);
    put_width(out, b);
    for (int i = 0; i < 4 && b > 0; ++i)
      out.put(b == 8 ? values[i] : difference_code(differences[i]), b);
    v = values[3];
  }
}

}  // namespace

Bytes spb_encode(int width, int height, const uint8_t* pixels, int stride) {
  BitWriter out;
  out.put(uint32_t(width), 16);
  out.put(uint32_t(height), 16);
  for (int plane = 0; plane < 3; ++plane)
    encode_plane(out, Plane{width, height, stride, plane, pixels});
  return out.finish();
}

}  // namespace tavorin
