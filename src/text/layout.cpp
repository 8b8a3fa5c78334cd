// The layout routine of menus, choices and text buttons.
#include "text/layout.h"

#include <algorithm>

#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "platform/platform.h"
#include "text/glyph_render.h"
#include "text/kinsoku.h"
#include "text/text_window.h"

namespace tavorin {

// Draws a string cell by cell straight onto the display, either inside the text window or, in menu
// mode, over a tinted full-screen backdrop. draw_text_line picks the metrics and clip for the
// mode, and for each character draw_cell restores the scene, composites the glyph and repaints
// that area. The caller's column and line carry the position from one call to the next. The
// backdrop is made once and stays valid while menu_backdrop_drawn is set.
MenuTextStyle menu_text_style;
bool menu_backdrop_drawn = false;

namespace {

struct LineMetrics {
  int w, h, pitch_x, pitch_y;
  bool bold, shadow;
};

// Only sizes, pitches, bold and shadow switch with the mode; the face, vertical flag, shadow
// offset and text origin come from text_window in both.
LineMetrics metrics() {
  const TextWindow& win = text_window;
  if (text_settings.menu_mode) {
    const MenuTextStyle& m = menu_text_style;
    return {m.font_w, m.font_h, m.pitch_x, m.pitch_y, m.bold != 0, m.shadow != 0};
  }
  return {win.font_w, win.font_h, win.pitch_x, win.pitch_y, win.bold != 0, win.shadow != 0};
}

// A window wholly off the screen gives an inverted rectangle, which draw_text_line tests for
// before drawing.
InclusiveRect clip_rectangle() {
  InclusiveRect screen_rect{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  if (text_settings.menu_mode) return screen_rect;
  const TextWindow& w = text_window;
  return {std::max(0, w.win_x1), std::max(0, w.win_y1), std::min(screen_rect.right, w.win_x2),
          std::min(screen_rect.bottom, w.win_y2)};
}

bool meets(const InclusiveRect& clip, int left, int top, int right, int bottom) {
  return left <= clip.right && right >= clip.left && top <= clip.bottom && bottom >= clip.top;
}

// Here right and bottom are exclusive, unlike InclusiveRect, so callers add 1 to an inclusive
// edge.
void present(int left, int top, int right, int bottom) {
  platform::Rect r{std::max(0, left), std::max(0, top), std::min(ScreenWidth(), right),
                   std::min(ScreenHeight(), bottom)};
  if (r.right > r.left && r.bottom > r.top && screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(), r);
}

void draw_backdrop() {
  InclusiveRect whole{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  compose_scene(nullptr);
  // The tint goes into SceneSurface, so it must follow the composition and precede the effect that
  // shows it; draw_cell later copies its backgrounds from the same tinted scene.
  tint_screen_rect(whole);
  run_effect(1, 0, std::string(), &whole);
  menu_backdrop_drawn = true;
}

// One character on a clean background: the scene under the cell, then the glyph.
void draw_cell(const GlyphFont& font, const char* two, int x, int y, const LineMetrics& m,
               const int rgb[3]) {
  const TextWindow& w = text_window;
  int right = x + m.pitch_x, bottom = y + m.pitch_y;
  // In menu mode the scene is left alone, because composing it again would wipe out the backdrop's
  // tint.
  if (!text_settings.menu_mode) {
    InclusiveRect cell{x, y, right, bottom};
    compose_scene(&cell);
  }
  // Both edges are inclusive, so the copy is one pixel larger than the pitch: x = 10 with a pitch
  // of 26 covers columns 10 to 36, 27 in all.
  surface_copy(screen.DisplaySurface, x, y, right - x + 1, bottom - y + 1, screen.SceneSurface, x,
               y);
  if (const uint8_t* coverage = glyph_coverage(font, two, two[1] ? 2 : 1)) {
    ShadowRule shadow{m.shadow, w.shadow_offset_set, w.shadow_dx, w.shadow_dy};
    composite_on_screen(coverage, m.w, m.h, x, y, rgb, shadow);
  }
  int dx = m.shadow && w.shadow_offset_set ? std::max(0, w.shadow_dx) : 0;
  int dy = m.shadow && w.shadow_offset_set ? std::max(0, w.shadow_dy) : 0;
  present(x, y, right + 1 + dx, bottom + 1 + dy);
}

}  // namespace

void tint_screen_rect(const InclusiveRect& area) {
  note_screen_drawn();
  Dib& dib = screen.SceneSurface.dib;
  int tint = menu_text_style.tint;
  const uint8_t component[3] = {static_cast<uint8_t>(tint & 255),
                                static_cast<uint8_t>((tint >> 8) & 255),
                                static_cast<uint8_t>((tint >> 16) & 255)};
  int left = std::max(0, area.left), top = std::max(0, area.top);
  int right = std::min({area.right, ScreenWidth() - 1, dib.width - 1});
  int bottom = std::min({area.bottom, ScreenHeight() - 1, dib.height - 1});
  for (int y = top; y <= bottom; ++y) {
    uint8_t* p = dib.pixels.data() + row_offset(dib, y) + 3 * left;
    // Pixels are stored blue first, matching the tint's low byte; a component of 255 leaves its
    // channel as it is and 0 blackens it.
    for (int x = left; x <= right; ++x, p += 3)
      for (int k = 0; k < 3; ++k) p[k] = BlendTable[p[k]][component[k]];
  }
  text_window.shown = true;
}

int draw_text_line(const std::string& text, int& column, int& line, int colour) {
  const TextWindow& w = text_window;
  LineMetrics m = metrics();
  GlyphFont font = open_glyph_font(w.face, m.w, m.h, m.bold, m.bold, w.vertical != 0);
  if (text_settings.menu_mode && !menu_backdrop_drawn) draw_backdrop();
  InclusiveRect clip = clip_rectangle();
  if (clip.right < clip.left || clip.bottom < clip.top) return 0;
  const int rgb[3] = {(colour >> 16) & 255, (colour >> 8) & 255, colour & 255};
  bool absolute = column < 0;
  // A negative column or line is a pixel position, so -100 means 100; zero always means the first
  // column or line of the text area.
  int x = column < 0 ? -column : w.text_x + column * m.pitch_x;
  int y = line < 0 ? -line : w.text_y + line * m.pitch_y;
  int drawn = 0;
  for (size_t k = 0; k < text.size() && text[k] != 0;) {
    if (text[k] == ' ' || text[k] == '\t') {
      ++k;
      continue;
    }
    size_t length = platform::cell_length(text, k);
    // Only a cell entirely outside the clip ends the drawing, and the rest of the text is then
    // dropped; a partly visible cell is still drawn.
    if (!meets(clip, x, y, x + m.pitch_x, y + m.pitch_y)) break;
    const char two[3] = {text[k], length == 2 ? text[k + 1] : '\0', '\0'};
    draw_cell(font, two, x, y, m, rgb);
    k += length;
    if (w.vertical) {
      y += m.pitch_y;
    } else {
      x += m.pitch_x;
    }
    // With an absolute x there is no wrapping or counting, so the function returns 0.
    if (absolute) continue;
    int kinsoku = kinsoku_count_layout(look_ahead(text, k).characters);
    column += 1;
    if (drawn < w.columns) ++drawn;
    // The line breaks early when the next characters must stay together: with 20 columns, column
    // 19 and あ」い to come, kinsoku is 1 and あ moves down with 」 although one place is free.
    if (!text_settings.menu_mode && column + kinsoku >= w.columns) {
      x = w.text_x;
      y += m.pitch_y;
      column = 0;
      line += 1;
    }
  }
  // A partly filled line is closed so the next call starts on a fresh one; after a wrap the column
  // is already 0 and no blank line is added.
  if (column != 0) {
    column = 0;
    line += 1;
  }
  return drawn;
}

}  // namespace tavorin
