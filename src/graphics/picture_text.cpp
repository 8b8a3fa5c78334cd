// Plain text drawn into pictures, one opaque cell a character.
#include "graphics/picture_text.h"

#include <algorithm>
#include <string>

#include "graphics/surface.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Draws text into 24-bit pictures, storing colours as blue, green, red. open_picture_font prepares
// a font and its cell size; draw_picture_text then walks the text, rasterizes each character and
// has draw_cell paint its cell, background included. The font must be opened first, as a handle of
// 0 draws nothing.
void put_colour(uint8_t* p, uint32_t rgb) {
  p[0] = static_cast<uint8_t>(rgb);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb >> 16);
}

// One character: its advance cell filled, then the glyph's set pixels in the colour.
void draw_cell(Surface& s, const platform::GlyphBitmap* glyph, long long x, long long y,
               int advance, int height, uint32_t colour, uint32_t background) {
  const Dib& dib = s.dib;
  // The cell is clipped to the picture before the loops. With x −5 and advance 16, columns 0 to 10
  // are drawn, and gx starts at 5 in the glyph.
  const long long left = std::max(0LL, x), top = std::max(0LL, y);
  const long long right = std::min<long long>(dib.width, x + advance);
  const long long bottom = std::min<long long>(dib.height, y + height);
  for (long long row = top; row < bottom; ++row) {
    uint8_t* line = s.dib.pixels.data() + row_offset(dib, static_cast<int>(row));
    const int gy = static_cast<int>(row - y);
    for (long long col = left; col < right; ++col) {
      const int gx = static_cast<int>(col - x);
      // Cell pixels outside the glyph's bitmap, or a cell without a glyph, take the background.
      bool ink = glyph && gx < glyph->width && gy < glyph->height &&
                 glyph->pixels[static_cast<size_t>(gy) * glyph->width + gx] != 0;
      put_colour(line + 3 * col, ink ? colour : background);
    }
  }
}

}  // namespace

PictureFont open_picture_font(std::string_view face, int half_width, int height, bool bold) {
  PictureFont font;
  if (half_width <= 0 || height <= 0 || !within_picture_cap(2LL * half_width, height, 8))
    return font;
  platform::FontRequest request;
  request.face = std::string(face);
  // The font is asked for the full cell, two half widths: 8 gives 16.
  request.cell_width = 2 * half_width;
  request.cell_height = height;
  request.bold = bold;
  font.handle = platform::open_font(request);
  font.half_width = half_width;
  font.height = height;
  return font;
}

// Returns the x behind the last character, so a caller can continue there. With a half width of 8,
// a one-byte and a two-byte character move it by 24. When nothing can be drawn, x comes back
// unchanged.
long long draw_picture_text(Surface& picture, const PictureFont& font, std::string_view text,
                            long long x, long long y, uint32_t colour, uint32_t background) {
  if (font.handle == 0 || !picture.has_picture() || picture.dib.bit_count != 24) return x;
  for (size_t k = 0; !platform::text_ends_at(text, k);) {
    // A lead byte at the end of the text has no second byte, so it is taken as a single narrow
    // character.
    const bool wide = platform::is_sjis_lead(static_cast<unsigned char>(text[k])) &&
                      !platform::text_ends_at(text, k + 1);
    const int length = wide ? 2 : 1;
    const int advance = wide ? 2 * font.half_width : font.half_width;
    platform::GlyphBitmap glyph;
    bool drawn = platform::rasterize_glyph(font.handle, text.data() + k, length, glyph);
    draw_cell(picture, drawn ? &glyph : nullptr, x, y, advance, font.height, colour, background);
    x += advance;
    k += length;
  }
  return x;
}

}  // namespace tavorin
