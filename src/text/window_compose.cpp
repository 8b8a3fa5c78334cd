// The text window in the scene: its composition over any background and its removal
// before scene changes.
#include "text/window_compose.h"

#include <algorithm>

#include "engine/program.h"
#include "graphics/blend_rows.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "text/text_window.h"
#include "text/window_compose_layer.h"

namespace tavorin {

namespace {

// Draws the window into a picture in two layers and takes it off again. compose_text_window clips
// the window to the requested area, the screen and the destination, then tints or draws the frame,
// then adds the page text. Rectangles are inclusive, so one is empty when right is less than left.
// Drawing sets shown, which hide_window_for_change tests and clears.
InclusiveRect clip_to(const InclusiveRect& a, const InclusiveRect& b, const Surface& destination) {
  int w = std::min(ScreenWidth(), destination.dib.width);
  int h = std::min(ScreenHeight(), destination.dib.height);
  return {std::max({a.left, b.left, 0}), std::max({a.top, b.top, 0}),
          std::min({a.right, b.right, w - 1}), std::min({a.bottom, b.bottom, h - 1})};
}

void draw_frame(Surface& destination, const InclusiveRect& r) {
  TextWindow& w = text_window;
  // Set before the background is chosen, so a white window that changes no pixel still counts as
  // shown.
  w.shown = true;
  if (w.win_color == -1) {
    InclusiveRect clip{r.left, r.top, r.right + 2, r.bottom + 2};
    draw_surface(w.win_image, destination, &clip, w.win_x1, w.win_y1);
    return;
  }
  if ((w.win_color & 0xFFFFFF) == 0xFFFFFF) return;
  // The bytes follow the pixel order blue, green, red: 0x336699 becomes 0x99, 0x66, 0x33.
  const uint8_t tint[3] = {static_cast<uint8_t>(w.win_color & 255),
                           static_cast<uint8_t>((w.win_color >> 8) & 255),
                           static_cast<uint8_t>((w.win_color >> 16) & 255)};
  Dib& dib = destination.dib;
  for (int y = r.top; y <= r.bottom; ++y)
    scale_row(dib.pixels.data() + row_offset(dib, y) + 3 * r.left, r.right - r.left + 1, tint);
}

void draw_text_layer(Surface& destination, const InclusiveRect& r) {
  const TextWindow& w = text_window;
  const int width = ScreenWidth(), height = ScreenHeight();
  // Coverage needs one byte per screen pixel, 307200 for 640 by 480; with a smaller buffer the
  // text is left out.
  if (screen.TextCoverage.size() < static_cast<size_t>(width) * height) return;
  TextLayerView view{destination.dib, screen.TextLayerSurface.dib, screen.TextCoverage.data(),
                     width, height};
  if (view.layer.pixels.empty()) return;
  // The offset shadow is finished for the whole area before any text is put down, so it cannot
  // darken neighbouring glyphs.
  if (w.shadow && w.shadow_offset_set) darken_behind_text(view, r, w.shadow_dx, w.shadow_dy);
  put_text_layer(view, r, w.shadow && !w.shadow_offset_set);
}

}  // namespace

void compose_text_window(Surface& destination, const InclusiveRect& area) {
  note_screen_drawn();
  const TextWindow& w = text_window;
  // The destination is recognised by its address; DisplaySurface bypasses the textmode and hidden
  // tests.
  bool in_scene = &destination != &screen.DisplaySurface;
  if (in_scene && w.textmode == 0) return;
  if (!destination.has_picture() || destination.dib.bit_count != 24) return;
  InclusiveRect r = clip_to(window_rect(0), area, destination);
  if (r.right < r.left || r.bottom < r.top) return;
  draw_frame(destination, r);
  if (!in_scene || (!w.hidden && !w.text_suppressed)) draw_text_layer(destination, r);
}

void hide_window_for_change(bool force_erase) {
  TextWindow& w = text_window;
  if (!w.shown || (!w.erase_mode && !force_erase)) return;
  // Both flags must fall before compose_scene, or the window would be drawn into the picture meant
  // to replace it.
  scene.WindowInScene = w.shown = false;
  mark_dirty(w.win_x1, w.win_y1, w.win_x2, w.win_y2);
  InclusiveRect dirty = screen.DirtyRect;
  compose_scene(&dirty);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, &dirty);
}

}  // namespace tavorin
