// Per-pixel blending for the cell compositor. Every product a × b / 255 is the blend
// table's truncating lookup; the vector path computes the same floor with 16-bit lanes.
#include "graphics/blend_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/surface.h"

namespace {

const uint8_t* const T = &BlendTable[0][0];
inline int mul(int a, int b) { return T[a * 256 + b]; }

using U8x8 = uint8_t __attribute__((vector_size(8)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

// floor(x / 255) for 0 ≤ x ≤ 255 × 255; the intermediate stays below 65 536.
inline U16x8 div255(U16x8 x) { return (x + 1 + (x >> 8)) >> 8; }

inline U16x8 load8(const uint8_t* p) {
  U8x8 v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_convertvector(v, U16x8);
}

// The source colour of pixel i: 24-bit bytes, or the palette entry of an index.
inline const uint8_t* colour_at(const RowBlend& b, const uint8_t* src, int i) {
  return b.palette ? b.palette + 4 * src[i] : src + 3 * i;
}

inline bool is_key(const RowBlend& b, const uint8_t* src, int i) {
  if (b.palette) return src[i] == b.key.index;
  const uint8_t* s = src + 3 * i;
  return s[0] == b.key.blue && s[1] == b.key.green && s[2] == b.key.red;
}

void alpha_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count) {
  const uint8_t* mask = src + 3 * b.mask_offset;
  if (b.opacity < 0 && !b.premultiplied) {
    blend_alpha_row(src, mask, dst, count);
    return;
  }
  const int o = b.opacity;
  for (int i = 0; i < count; ++i, src += 3, mask += 3, dst += 3) {
    const int m = mask[0];
    for (int c = 0; c < 3; ++c) {
      if (o < 0) {
        dst[c] = static_cast<uint8_t>(std::min(255, src[c] + mul(m, dst[c])));
      } else if (b.premultiplied) {
        dst[c] = static_cast<uint8_t>(std::min(255, mul(m, dst[c]) + mul(o, src[c])));
      } else {
        const int a = mul(255 - m, o);
        dst[c] = static_cast<uint8_t>(mul(a, src[c]) + mul(dst[c], 255 - a));
      }
    }
  }
}

void copy_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count, bool keyed) {
  const int o = b.opacity;
  if (!keyed && o < 0 && !b.palette) {
    std::memcpy(dst, src, static_cast<size_t>(3) * count);
    return;
  }
  for (int i = 0; i < count; ++i, dst += 3) {
    if (keyed && is_key(b, src, i)) continue;
    const uint8_t* s = colour_at(b, src, i);
    for (int c = 0; c < 3; ++c)
      dst[c] = o < 0 ? s[c] : static_cast<uint8_t>(mul(o, s[c]) + mul(dst[c], 255 - o));
  }
}

}  // namespace

void blend_alpha_row(const uint8_t* colour, const uint8_t* mask, uint8_t* dst, int count) {
  int i = 0;
  // Sixteen pixels at a time: the mask byte of each pixel spread over its three bytes.
  uint8_t spread[48];
  for (; i + 16 <= count; i += 16) {
    for (int p = 0; p < 16; ++p) std::memset(spread + 3 * p, mask[3 * (i + p)], 3);
    for (int k = 0; k < 48; k += 8) {
      const U16x8 s = load8(colour + 3 * i + k);
      const U16x8 d = load8(dst + 3 * i + k);
      const U16x8 m = load8(spread + k);
      const U16x8 result = div255(s * (255 - m)) + div255(m * d);
      const U8x8 packed = __builtin_convertvector(result, U8x8);
      std::memcpy(dst + 3 * i + k, &packed, sizeof packed);
    }
  }
  for (; i < count; ++i) {
    const int m = mask[3 * i];
    for (int c = 0; c < 3; ++c) {
      uint8_t& d = dst[3 * i + c];
      d = static_cast<uint8_t>(mul(colour[3 * i + c], 255 - m) + mul(m, d));
    }
  }
}

void blend_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count) {
  switch (b.mode) {
    case TRANS_ALPHA: alpha_row(b, src, dst, count); return;
    case TRANS_COPY: copy_row(b, src, dst, count, false); return;
    default: copy_row(b, src, dst, count, true); return;
  }
}
