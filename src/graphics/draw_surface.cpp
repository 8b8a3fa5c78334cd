// The cell compositor: the current cell of a picture put onto a 24-bit surface with its
// transparency mode, opacity and key.
#include <algorithm>

#include "engine/program.h"
#include "engine/speed_paths.h"
#include "graphics/blend_rows.h"
#include "graphics/surface.h"

namespace tavorin {

namespace {

// Where the cell lands after clipping: destination corner, source corner (columns of
// the whole picture, rows from the top) and size.
struct BlitArea {
  int dst_x, dst_y, src_x, src_y, width, height;
};

bool clip_cell(const Surface& source, const Surface& destination, const InclusiveRect* clip, int x,
               int y, BlitArea& area) {
  InclusiveRect c =
      clip ? *clip : InclusiveRect{0, 0, destination.dib.width - 1, destination.dib.height - 1};
  c.left = std::max(c.left, 0);
  c.top = std::max(c.top, 0);
  // The screen size limits every destination; a smaller destination limits itself too.
  c.right = std::min({c.right, ScreenWidth() - 1, destination.dib.width - 1});
  c.bottom = std::min({c.bottom, ScreenHeight() - 1, destination.dib.height - 1});
  // Worked out wide: a corner far off the screen must not overflow the cut.
  long long dst_x = x, dst_y = y,
            src_x = static_cast<long long>(source.cell) * (source.dib.width / source.cell_count);
  long long src_y = 0, width = cell_width(source), height = source.dib.height;
  if (dst_x < c.left) {
    src_x += c.left - dst_x;
    width -= c.left - dst_x;
    dst_x = c.left;
  }
  if (dst_y < c.top) {
    src_y += c.top - dst_y;
    height -= c.top - dst_y;
    dst_y = c.top;
  }
  width = std::min<long long>(width, c.right - dst_x + 1);
  height = std::min<long long>(height, c.bottom - dst_y + 1);
  if (width <= 0 || height <= 0) return false;
  area = {static_cast<int>(dst_x), static_cast<int>(dst_y), static_cast<int>(src_x),
          static_cast<int>(src_y), static_cast<int>(width), static_cast<int>(height)};
  return true;
}

void clamp_cell(Surface& s) {
  if (s.cell_count < 1) s.cell_count = 1;
  s.cell = std::clamp(s.cell, 0, s.cell_count - 1);
}

// The key of the keyed modes: a colour for 24-bit pictures, an index for 8-bit ones.
// The corner keys come from the whole picture.
PixelKey picture_key(const Surface& s) {
  const Dib& dib = s.dib;
  const uint8_t* top_row = dib.pixels.data() + row_offset(dib, 0);
  const bool eight = dib.palette_entries == 256;
  auto corner = [&](int column) {
    if (eight) return PixelKey{0, 0, 0, top_row[column]};
    const uint8_t* p = top_row + 3 * column;
    return PixelKey{p[0], p[1], p[2], -1};
  };
  if (s.trans_mode == TRANS_LEFT_TOP) return corner(0);
  if (s.trans_mode == TRANS_RIGHT_TOP) return corner(dib.width - 1);
  return PixelKey{s.key_blue, s.key_green, s.key_red, s.key_index};
}

// Rows are asked for this far ahead of the one being drawn: pictures larger than the
// caches come from memory, and a short blend row is short next to the wait for it. Long
// rows are fetched ahead well enough by the processor itself.
constexpr int kRowsAhead = 8;
constexpr int kMostColumnsAsked = 400;

void fetch_ahead(const uint8_t* p, int bytes) {
  for (int i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

bool drawable(const Surface& s) {
  const int palette = s.dib.palette_entries;
  if (!s.has_picture() || (palette != 0 && palette != 256)) return false;
  return !(palette == 256 && s.trans_mode == TRANS_ALPHA);
}

bool draw_cell(Surface& source, Surface& destination, const InclusiveRect* clip, int x, int y,
               BlitArea* drawn = nullptr);

}  // namespace

bool cell_pixel_transparent(const Surface& s, int x, int y) {
  if (!drawable(s) || x < 0 || y < 0 || x >= cell_width(s) || y >= s.dib.height) return true;
  const int cells = std::max(s.cell_count, 1);
  const int column = std::clamp(s.cell, 0, cells - 1) * (s.dib.width / cells) + x;
  const uint8_t* row = s.dib.pixels.data() + row_offset(s.dib, y);
  const bool eight = s.dib.palette_entries == 256;
  switch (s.trans_mode) {
    case TRANS_COPY:
      return false;
    case TRANS_ALPHA:
      return row[3 * (column + cell_width(s))] == 255;
    default: {
      PixelKey key = picture_key(s);
      if (eight) return row[column] == key.index;
      const uint8_t* p = row + 3 * column;
      return p[0] == key.blue && p[1] == key.green && p[2] == key.red;
    }
  }
}

void draw_surface(Surface& source, Surface& destination, const InclusiveRect* clip, int x, int y) {
  note_screen_drawn();
  draw_cell(source, destination, clip, x, y);
}

void draw_surface_on_display_uncounted(Surface& source, int x, int y) {
  BlitArea area;
  if (draw_cell(source, screen.DisplaySurface, nullptr, x, y, &area))
    screen.DisplayDrawn.add(area.dst_x, area.dst_y, area.dst_x + area.width - 1,
                            area.dst_y + area.height - 1);
}

namespace {

bool draw_cell(Surface& source, Surface& destination, const InclusiveRect* clip, int x, int y,
               BlitArea* drawn) {
  if (!source.has_picture() || !destination.has_picture() || destination.dib.bit_count != 24)
    return false;
  clamp_cell(source);
  if (!drawable(source)) return false;
  const bool eight = source.dib.palette_entries == 256;
  BlitArea area;
  if (!clip_cell(source, destination, clip, x, y, area)) return false;
  if (drawn) *drawn = area;

  RowBlend blend;
  blend.mode = source.trans_mode;
  blend.opacity = source.opacity == -1 ? -1 : std::clamp(source.opacity, 0, 255);
  blend.premultiplied = source.premultiplied;
  blend.palette = eight ? source.dib.palette.data() : nullptr;
  blend.mask_offset = cell_width(source);
  if (blend.mode != TRANS_ALPHA && blend.mode != TRANS_COPY) blend.key = picture_key(source);

  auto draw_row = [&](int row) {
    const uint8_t* src = source.dib.pixels.data() + row_offset(source.dib, area.src_y + row) +
                         (eight ? 1 : 3) * area.src_x;
    uint8_t* dst = destination.dib.pixels.data() + row_offset(destination.dib, area.dst_y + row) +
                   3 * area.dst_x;
    blend_row(blend, src, dst, area.width);
  };
  // Each row depends on itself alone, so the rows may go in any order when the picture
  // is not drawn onto itself. Pictures are bottom-up: the bottom row first walks both
  // through memory upwards, as the caches fetch ahead best.
  if (plain_paths || &source == &destination) {
    for (int row = 0; row < area.height; ++row) draw_row(row);
  } else {
    const int src_bytes = (eight ? 1 : 3) * area.width, dst_bytes = 3 * area.width;
    const bool alpha = blend.mode == TRANS_ALPHA;
    const bool ask_ahead = area.width <= kMostColumnsAsked;
    for (int row = area.height - 1; row >= 0; --row) {
      if (ask_ahead && row >= kRowsAhead) {
        const uint8_t* src = source.dib.pixels.data() +
                             row_offset(source.dib, area.src_y + row - kRowsAhead) +
                             (eight ? 1 : 3) * area.src_x;
        fetch_ahead(src, src_bytes);
        if (alpha) fetch_ahead(src + 3 * blend.mask_offset, src_bytes);
        fetch_ahead(destination.dib.pixels.data() +
                        row_offset(destination.dib, area.dst_y + row - kRowsAhead) + 3 * area.dst_x,
                    dst_bytes);
      }
      draw_row(row);
    }
  }
  return true;
}

}  // namespace

}  // namespace tavorin
