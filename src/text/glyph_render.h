// Glyph rendering: characters drawn at three times the cell size into GlyphSurface,
// filtered down to one coverage byte a pixel, and put onto pictures with the shadow rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/glyphs.h"

namespace tavorin {

struct Surface;

struct GlyphFont {
  platform::FontHandle handle = 0;
  int cell_w = 0, cell_h = 0;  // the output cell; the font draws at 3× this
  bool bold_stroke = false;    // a second stroke one pixel to the right
};
// The font for w × h cells rendered at 3×. `heavy` asks for weight 700; `vertical`
// for upright vertical forms.
GlyphFont open_glyph_font(const std::string& face, int w, int h, bool heavy, bool bold_stroke,
                          bool vertical);

// The 1-2-1 filter: for each pixel (i, j) of a w × h cell, the 3×3 block of `big` at
// (3i, 3j) weighted 1 at the corners, 2 at the edge centres and 4 in the centre, the
// sum shifted right by 4. `big` is top row first with `stride` bytes a row.
void filter_supersampled(const uint8_t* big, int stride, int w, int h, uint8_t* out);

// Step one of a glyph: GlyphSurface (grown when smaller) filled black and the 3×
// picture drawn into it in white, again one pixel to the right for the bold stroke.
void draw_into_glyph_surface(const platform::GlyphBitmap& bitmap, bool bold_stroke);
// Step two: the w × h coverage cell filtered from GlyphSurface.
void filter_glyph_surface(int w, int h, uint8_t* out);

// The coverage of one character cell (cell_w × cell_h bytes, top row first), or null
// when the font gives nothing. The work is done once per font and character.
const uint8_t* glyph_coverage(const GlyphFont& font, const char* chars, int length);
void clear_glyph_cache();

// Shadow settings as the window keeps them.
struct ShadowRule {
  bool on = false;
  bool offset_set = false;
  int dx = 0, dy = 0;
};

// Puts a coverage cell at (x, y) onto the screen layers: DisplaySurface gets
// min(255, keep(d, c) + scale(colour, c)), TextCoverage c, TextLayerSurface
// scale(colour, c); the shadow as the rule says. Every write is clipped.
void composite_on_screen(const uint8_t* coverage, int w, int h, int x, int y, const int rgb[3],
                         const ShadowRule& shadow);
// The same onto a plain picture only (text sprites, log pictures).
void composite_on_picture(Surface& picture, const uint8_t* coverage, int w, int h, int x, int y,
                          const int rgb[3], const ShadowRule& shadow);
// Ruby onto the screen layers: DisplaySurface keep(d, c) + scale(colour, c), the
// layers as for text, and with the shadow on, a pixel with c > 64 has each component
// of its right-hand neighbour divided by 4.
void composite_ruby_on_screen(const uint8_t* coverage, int w, int h, int x, int y, const int rgb[3],
                              bool shadow);
// The same onto a plain picture only (the lookback's page on DisplaySurface, log pictures).
void composite_ruby_on_picture(Surface& picture, const uint8_t* coverage, int w, int h, int x,
                               int y, const int rgb[3], bool shadow);

}  // namespace tavorin
