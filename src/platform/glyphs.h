// Glyphs: fonts by face name and the rasterising of one Shift-JIS character.
//
// Face names that are not installed ("ＭＳ ゴシック", "ＭＳ 明朝", …) are mapped through
// fontconfig to an installed Japanese font of the same kind. The engine does its own
// supersampling and filtering; this service only draws a character in one colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

namespace platform {

using FontHandle = int;  // 0 = no font

struct FontRequest {
  std::string face;       // Shift-JIS face name as the script gives it (a leading '@' is dropped)
  int cell_width = 0;     // pixels of a full-width advance
  int cell_height = 0;    // pixels from the top of the cell to its bottom (ascent + descent)
  bool bold = false;      // the weight the engine asks for
  bool vertical = false;  // vertical writing: upright glyphs with vertical forms
};
// The same request gives the same handle; fonts stay open for the program's life.
FontHandle open_font(const FontRequest& request);
// Releases the handle; the font itself stays cached for the next request.
void close_font(FontHandle font);
// The installed file that a request resolved to (for tests and diagnostics).
std::string font_file(FontHandle font);

// A monochrome (0 or 255) picture of one cell, top row first, one byte a pixel,
// cell_width × cell_height of the font.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
// `sjis` is one double-byte character (lead and trail byte) or one or two single-byte
// characters, drawn from the cell's left edge on with the baseline at the font's
// ascent, as one line of text would be. In vertical writing double-byte characters
// stand upright (with the font's vertical forms) and single-byte ones are turned 90°
// clockwise. False when there is no font or nothing drawable.
bool rasterize_glyph(FontHandle font, const char* sjis, int length, GlyphBitmap& out);

// Installed fixed-pitch Japanese outline fonts (family names in Shift-JIS), in a
// stable order, at most `limit`.
std::vector<std::string> list_fixed_pitch_japanese_fonts(int limit);

}  // namespace platform

}  // namespace tavorin
