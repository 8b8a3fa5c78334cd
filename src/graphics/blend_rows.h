// One row of the cell compositor: the per-pixel rules of every transparency mode.
#pragma once

#include <cstdint>

namespace tavorin {

// A transparent key: blue, green, red for 24-bit pictures, or a palette index.
struct PixelKey {
  int blue = 0, green = 0, red = 0;
  int index = -1;
};

struct RowBlend {
  int mode = 0;      // TransMode
  int opacity = -1;  // −1 = full strength, else 0–255
  bool premultiplied = false;
  const uint8_t* palette = nullptr;  // 8-bit sources: 256 × (b, g, r, 0); null for 24-bit
  int mask_offset = 0;               // alpha pictures: the mask lies this many pixels right
  PixelKey key;
};

// Blends `count` source pixels (24-bit or 8-bit indexes) onto 24-bit `dst`.
void blend_row(const RowBlend& blend, const uint8_t* src, uint8_t* dst, int count);

// The straight alpha rule T[s][255 − m] + T[m][d] on one row, exact to the blend table.
void blend_alpha_row(const uint8_t* colour, const uint8_t* mask, uint8_t* dst, int count);

// Each channel k of `count` 24-bit pixels becomes T[factor[k]][channel], exact to the
// blend table (the tint of a colour multiplied into a picture).
void scale_row(uint8_t* dst, int count, const uint8_t factor[3]);

// Each byte d of `dst` becomes min(255, T[keep[i]][d] + add[i]), exact to the blend
// table; without `add`, T[keep[i]][d].
void keep_and_add_bytes(uint8_t* dst, const uint8_t* keep, const uint8_t* add, int bytes);
// The same after T[first[i]][d]: min(255, T[keep[i]][T[first[i]][d]] + add[i]), as two
// calls would give it, in one pass.
void keep_twice_and_add_bytes(uint8_t* dst, const uint8_t* first, const uint8_t* keep,
                              const uint8_t* add, int bytes);

// One cross-fade row: the bytes of `parity` (counted from the row's first byte) become
// T[a][new] + T[255 − a][old], exact to the blend table; the other bytes of `work` stay.
void cross_fade_row(const uint8_t* fresh, const uint8_t* old, uint8_t* work, int bytes, int a,
                    int parity);

}  // namespace tavorin
