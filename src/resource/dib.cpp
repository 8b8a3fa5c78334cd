// Creating device-independent pictures within the picture cap.
#include "resource/dib.h"

#include <cstddef>

namespace tavorin {

int palette_entries_for(int bit_count) {
  switch (bit_count) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    case 16:
    case 24:
    case 32:
      return 0;
    default:
      return 2;
  }
}

namespace {

long long stride_of(int width, int bit_count) {
  // Rounds the row's bits up to whole 32-bit units, then converts to bytes: width 5 at 24 bits is
  // 120 bits, (120 + 31) / 32 = 4 units, 16 bytes.
  return (static_cast<long long>(width) * bit_count + 31) / 32 * 4;
}

}  // namespace

bool within_picture_cap(long long width, long long height, int bit_count) {
  // Checking the sides first keeps the cast to int and the product below from overflowing.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return false;
  if (bit_count <= 0 || bit_count > 32) return false;
  return stride_of(static_cast<int>(width), bit_count) * height <= kMaxPictureBytes;
}

bool dib_fits(int width, int height, int bit_count) {
  return within_picture_cap(width, height, bit_count) &&
         picture_budget_allows(stride_of(width, bit_count) * height);
}

bool dib_create(Dib& dib, int width, int height, int bit_count) {
  // The old picture goes before the budget check so that its bytes do not count against the new
  // one; a refused call therefore still loses it.
  dib = Dib{};
  if (!dib_fits(width, height, bit_count)) return false;
  const long long stride = stride_of(width, bit_count);
  dib.width = width;
  dib.height = height;
  dib.bit_count = bit_count;
  dib.stride = static_cast<int>(stride);
  // The casts to int lose nothing, as dib_fits has already held the total to 256 MiB.
  dib.image_size = static_cast<int>(stride * height);
  dib.palette_entries = palette_entries_for(bit_count);
  dib.palette.assign(static_cast<size_t>(4) * dib.palette_entries, 0);
  dib.pixels.assign(dib.image_size, 0);
  return true;
}

// Rows are stored bottom-up: with height 3 and stride 16, y = 0 starts at 32 and y = 2 at 0. `y`
// is not checked and must lie in 0 to height - 1.
int row_offset(const Dib& dib, int y) { return dib.stride * (dib.height - y - 1); }

}  // namespace tavorin
