// Device-independent pictures: the pixel buffer that the picture decoders fill and every
// surface holds. Pixels are bottom-up rows of 3 bytes (blue, green, red) padded to 4
// bytes, or palette indexes; every new picture is zero-filled, and an empty `pixels`
// means no picture.
#pragma once

#include <cstdint>
#include <vector>

#include "resource/picture_budget.h"

namespace tavorin {

using PixelBuffer = std::vector<uint8_t, PictureAllocator<uint8_t>>;

struct Dib {
  int width = 0, height = 0;
  int bit_count = 0;
  int stride = 0;
  int image_size = 0;
  int palette_entries = 0;
  std::vector<uint8_t> palette;  // palette_entries × (blue, green, red, reserved)
  PixelBuffer pixels;            // image_size bytes; empty = no picture
};

// Pictures larger than this, or beyond the picture budget, are refused as that
// picture's cannot-open error.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPictureBytes = 256LL << 20;

// Palette size by bit count: 1 → 2, 4 → 16, 8 → 256, 16/24/32 → 0, anything else → 2.
int palette_entries_for(int bit_count);
// Whether a picture of that size could be made at all: sides and bytes within the cap.
bool within_picture_cap(long long width, long long height, int bit_count);
// Whether a picture of that size may be made now: within the cap, and its bytes within
// what the picture budget has left.
bool dib_fits(int width, int height, int bit_count);
// Fills the header fields, stride, image_size and palette room of `dib` and a
// zero-filled pixel buffer. False (and no picture) for sizes ≤ 0, beyond the cap, or
// beyond what the picture budget has left once the old picture is gone.
bool dib_create(Dib& dib, int width, int height, int bit_count);
// Where row y (counted from the top) starts in `pixels`.
int row_offset(const Dib& dib, int y);

}  // namespace tavorin
