// Placeholders for the glyph service until the font backend is built.
#include "platform/glyphs.h"

namespace platform {

FontHandle open_font(const FontRequest&) { return 0; }
void close_font(FontHandle) {}
bool rasterize_glyph(FontHandle, const char*, int, GlyphBitmap&) { return false; }
std::vector<std::string> list_fixed_pitch_japanese_fonts(int) { return {}; }

}  // namespace platform
