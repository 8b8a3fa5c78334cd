// Glyphs: fonts by face name and the rasterising of one Shift-JIS character.
//
// Face names that are not installed ("ＭＳ ゴシック", "ＭＳ 明朝", …) are mapped through
// fontconfig to an installed Japanese font of the same kind. The engine does its own
// supersampling and filtering; this service only draws a character in one colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using FontHandle = int;  // 0 = no font

struct FontRequest {
  std::string face;        // Shift-JIS face name as the script gives it ('@' = vertical)
  int cell_width = 0;      // pixels
  int cell_height = 0;
  bool bold = false;       // the weight the engine asks for
  bool vertical = false;   // vertical writing: upright glyphs with vertical forms
};
FontHandle open_font(const FontRequest& request);
void close_font(FontHandle font);

// A monochrome (0 or 255) picture of one character, top row first, one byte a pixel.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
// `sjis` is one character: one byte, or a lead and a trail byte. Draws the character
// into a cell of the requested size with the pen at the cell's origin.
bool rasterize_glyph(FontHandle font, const char* sjis, int length, GlyphBitmap& out);

// Installed fixed-pitch Japanese outline fonts (family names in Shift-JIS), in a
// stable order, at most `limit`.
std::vector<std::string> list_fixed_pitch_japanese_fonts(int limit);

}  // namespace platform
