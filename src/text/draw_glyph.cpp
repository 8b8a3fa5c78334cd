// The window font and the drawing of one character cell of window text.
#include "text/glyph_render.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

GlyphFont window_font;

}  // namespace

void create_window_font() {
  const TextWindow& w = text_window;
  window_font =
      open_glyph_font(w.face, w.font_w, w.font_h, w.bold != 0, w.bold != 0, w.vertical != 0);
}

void draw_glyph(int x, int y, const char* two_bytes) {
  const TextWindow& w = text_window;
  if (window_font.cell_w != w.font_w || window_font.cell_h != w.font_h) create_window_font();
  int length = two_bytes[1] != 0 ? 2 : 1;
  const uint8_t* coverage = glyph_coverage(window_font, two_bytes, length);
  if (!coverage) return;
  ShadowRule shadow{w.shadow != 0, w.shadow_offset_set, w.shadow_dx, w.shadow_dy};
  composite_on_screen(coverage, w.font_w, w.font_h, x, y, w.text_color, shadow);
}

}  // namespace tavorin
