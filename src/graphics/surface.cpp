// Surfaces: picture memory, the blend table, rectangle fills and copies, the dirty rectangle.
#include "graphics/surface.h"

#include "engine/program.h"

#include <algorithm>

namespace tavorin {

namespace {

// Manages the picture memory of surfaces and does the clipped fills and copies on it, and keeps
// the bookkeeping that tells caches when the screen may have changed. Fills and copies raise one
// counter before they check anything, so even a call that draws nothing counts; mark_dirty raises
// the other and grows the dirty rectangle. Neither fills nor copies mark the area they touch, so a
// caller that wants it shown must do that itself. Sources that are not 24-bit pass through
// read_pixel one pixel at a time, while 24-bit rows are copied whole.
std::array<std::array<uint8_t, 256>, 256> build_blend_table() {
  std::array<std::array<uint8_t, 256>, 256> table{};
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) table[i][j] = static_cast<uint8_t>(i * j / 255);
  return table;
}

// Integer division rounds down: 128 and 128 give 16384 / 255 = 64, and a factor of 255 leaves the
// other unchanged.
const std::array<std::array<uint8_t, 256>, 256> blend_table_storage = build_blend_table();

// The colour of pixel (x, y) of a picture, as blue, green, red.
void read_pixel(const Surface& s, int x, int y, uint8_t* bgr) {
  const Dib& dib = s.dib;
  const uint8_t* row = dib.pixels.data() + row_offset(dib, y);
  int index = 0;
  switch (dib.bit_count) {
    case 24:
      std::copy_n(row + 3 * x, 3, bgr);
      return;
    case 32:
      std::copy_n(row + 4 * x, 3, bgr);
      return;
    case 8:
      index = row[x];
      break;
    case 4:
      // The even column is the high half of the byte: x = 5 reads the low half of byte 2.
      index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
      break;
    case 1:
      // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
      index = (row[x / 8] >> (7 - x % 8)) & 1;
      break;
    default:
      std::fill_n(bgr, 3, 0);
      return;
  }
  // An index past the palette gives black instead of a read beyond its entries.
  if (index < dib.palette_entries) {
    std::copy_n(dib.palette.data() + 4 * index, 3, bgr);
  } else {
    std::fill_n(bgr, 3, 0);
  }
}

}  // namespace

const std::array<std::array<uint8_t, 256>, 256>& BlendTable = blend_table_storage;

void surface_init(Surface& s) { s = Surface{}; }

// Drops the picture but keeps the drawing settings such as mode, opacity and cells; surface_reset
// puts those back to their defaults too.
void surface_free(Surface& s) {
  if (!s.has_picture()) return;
  s.dib = Dib{};
  s.premultiplied = false;
  s.name.clear();
}

void surface_reset(Surface& s) {
  surface_free(s);
  surface_init(s);
}

void surface_destroy(Surface& s) { surface_reset(s); }

bool surface_create(Surface& s, int width, int height, int bit_count) {
  // The old picture goes first, so it is lost even when the creation fails.
  surface_free(s);
  return dib_create(s.dib, width, height, bit_count);
}

void surface_fill(Surface& s, int left, int top, int right, int bottom, uint32_t colorref) {
  s.name.clear();
  note_screen_drawn();
  if (!s.has_picture() || (s.dib.bit_count != 24 && s.dib.bit_count != 32)) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, s.dib.width);
  bottom = std::min(bottom, s.dib.height);
  // Blue sits in bits 16 to 23. Three bytes are written per pixel, so a 32-bit picture keeps its
  // fourth byte.
  const uint8_t bgr[3] = {static_cast<uint8_t>(colorref >> 16), static_cast<uint8_t>(colorref >> 8),
                          static_cast<uint8_t>(colorref)};
  const int bytes = s.dib.bit_count / 8;
  for (int y = top; y < bottom; ++y) {
    uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + bytes * left;
    for (int x = left; x < right; ++x, p += bytes) std::copy_n(bgr, 3, p);
  }
}

void surface_copy(Surface& dst, int x, int y, int cx, int cy, const Surface& src, int sx, int sy) {
  note_screen_drawn();
  if (!dst.has_picture() || !src.has_picture() || dst.dib.bit_count != 24) return;
  // Cut what lies outside either picture, moving both corners together.
  if (x < 0) {
    // With x = -3, cx = 10 and sx = 0 this gives sx = 3, cx = 7 and x = 0.
    sx -= x;
    cx += x;
    x = 0;
  }
  if (y < 0) {
    sy -= y;
    cy += y;
    y = 0;
  }
  if (sx < 0) {
    x -= sx;
    cx += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    cy += sy;
    sy = 0;
  }
  // A start beyond either picture makes the rest zero or negative, which the next check catches.
  cx = std::min({cx, dst.dib.width - x, src.dib.width - sx});
  cy = std::min({cy, dst.dib.height - y, src.dib.height - sy});
  if (cx <= 0 || cy <= 0) return;
  for (int row = 0; row < cy; ++row) {
    uint8_t* out = dst.dib.pixels.data() + row_offset(dst.dib, y + row) + 3 * x;
    if (src.dib.bit_count == 24) {
      const uint8_t* in = src.dib.pixels.data() + row_offset(src.dib, sy + row) + 3 * sx;
      std::copy_n(in, 3 * cx, out);
      continue;
    }
    for (int col = 0; col < cx; ++col) read_pixel(src, sx + col, sy + row, out + 3 * col);
  }
}

int cell_width(const Surface& s) {
  // At least one cell, so the division cannot be by zero. A 400 pixel picture with 4 cells gives
  // 100, or 50 with TRANS_ALPHA.
  const int cells = std::max(s.cell_count, 1);
  const int w = s.dib.width / cells;
  return s.trans_mode == TRANS_ALPHA ? w / 2 : w;
}

namespace {
uint32_t dirty_marks = 0;
uint32_t screen_draws = 0;
}  // namespace

uint32_t screen_drawn_count() { return screen_draws; }
void note_screen_drawn() { ++screen_draws; }

uint32_t dirty_mark_count() { return dirty_marks; }

void mark_dirty(int left, int top, int right, int bottom) {
  ++dirty_marks;
  InclusiveRect& r = screen.DirtyRect;
  // All zero stands for empty, so the first rectangle replaces it; a union would stretch the area
  // to the top left corner.
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
    r = {left, top, right, bottom};
  } else {
    r = {std::min(r.left, left), std::min(r.top, top), std::max(r.right, right),
         std::max(r.bottom, bottom)};
  }
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, ScreenWidth() - 1);
  r.bottom = std::min(r.bottom, ScreenHeight() - 1);
}

TavoSurface surface_handle(Surface& s) {
  // A plug-in may draw through the handle at any time: each handing out counts.
  note_screen_drawn();
  return reinterpret_cast<TavoSurface>(&s);
}

}  // namespace tavorin
