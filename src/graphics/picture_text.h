// Text drawn into a picture with a plain (not smoothed) font, as the picture tools and
// the number displays draw it: each character's cell is filled with the background
// colour and its glyph drawn in the text colour. Every write is clipped to the picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/glyphs.h"

namespace tavorin {

struct Surface;

struct PictureFont {
  platform::FontHandle handle = 0;
  int half_width = 0;  // the advance of a single-byte character
  int height = 0;
};

// A fixed-pitch font whose single-byte characters are `half_width` wide and whose cells
// are `height` high; no font (handle 0) for sizes ≤ 0 or beyond the picture cap.
PictureFont open_picture_font(std::string_view face, int half_width, int height, bool bold);

// Draws the Shift-JIS `text` (up to its first NUL) from (x, y) (top-left, counted from
// the top) in `colour` on `background` (both 0xRRGGBB), the pen moving by the half width
// for a single-byte character and twice that for a double-byte one. Returns the pen's
// x at the end.
long long draw_picture_text(Surface& picture, const PictureFont& font, std::string_view text,
                            long long x, long long y, uint32_t colour, uint32_t background);

}  // namespace tavorin
