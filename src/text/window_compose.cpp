// The text window in the scene: its composition over any background and its removal
// before scene changes.
#include <algorithm>

#include "graphics/scene.h"
#include "graphics/scene_needs.h"
#include "graphics/surface.h"
#include "shell/app.h"
#include "graphics/effects.h"
#include "text/text_window.h"
#include "text/window_hooks.h"

namespace {

InclusiveRect clip_to(const InclusiveRect& a, const InclusiveRect& b, const Surface& destination) {
  int w = std::min(ScreenWidth(), destination.dib.width);
  int h = std::min(ScreenHeight(), destination.dib.height);
  return {std::max({a.left, b.left, 0}), std::max({a.top, b.top, 0}), std::min({a.right, b.right, w - 1}),
          std::min({a.bottom, b.bottom, h - 1})};
}

uint8_t* pixel(Dib& dib, int x, int y) {
  if (x < 0 || y < 0 || x >= dib.width || y >= dib.height) return nullptr;
  return dib.pixels.data() + row_offset(dib, y) + 3 * x;
}

void darken(Dib& dib, int x, int y, int c) {
  if (uint8_t* p = pixel(dib, x, y))
    for (int k = 0; k < 3; ++k) p[k] = BlendTable[p[k]][255 - c];
}

void draw_frame(Surface& destination, const InclusiveRect& r) {
  TextWindow& w = text_window;
  w.shown = 1;
  if (w.win_color == -1) {
    InclusiveRect clip{r.left, r.top, r.right + 2, r.bottom + 2};
    draw_surface(w.win_image, destination, &clip, w.win_x1, w.win_y1);
    return;
  }
  if ((w.win_color & 0xFFFFFF) == 0xFFFFFF) return;
  const uint8_t tint[3] = {static_cast<uint8_t>(w.win_color & 255), static_cast<uint8_t>((w.win_color >> 8) & 255),
                           static_cast<uint8_t>((w.win_color >> 16) & 255)};
  for (int y = r.top; y <= r.bottom; ++y) {
    uint8_t* p = pixel(destination.dib, r.left, y);
    for (int x = r.left; x <= r.right; ++x, p += 3)
      for (int k = 0; k < 3; ++k) p[k] = BlendTable[tint[k]][p[k]];
  }
}

uint8_t coverage(int x, int y) {
  return screen.TextCoverage[static_cast<size_t>(ScreenHeight() - 1 - y) * ScreenWidth() + x];
}

void draw_text_layer(Surface& destination, const InclusiveRect& r) {
  const TextWindow& w = text_window;
  Dib& dib = destination.dib;
  Dib& layer = screen.TextLayerSurface.dib;
  if (screen.TextCoverage.size() < static_cast<size_t>(ScreenWidth()) * ScreenHeight() || layer.pixels.empty()) return;
  bool offset_shadow = w.shadow && w.shadow_offset_set;
  bool right_shadow = w.shadow && !w.shadow_offset_set;
  if (offset_shadow)
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (int c = coverage(x, y)) darken(dib, x + w.shadow_dx, y + w.shadow_dy, c);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      int c = coverage(x, y);
      if (!c) continue;
      uint8_t* d = pixel(dib, x, y);
      const uint8_t* l = pixel(layer, x, y);
      if (!d || !l) continue;
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::min(255, BlendTable[d[k]][255 - c] + l[k]));
      if (right_shadow) darken(dib, x + 1, y, c);
    }
  }
}

}  // namespace

void compose_text_window(Surface& destination, const InclusiveRect& area) {
  const TextWindow& w = text_window;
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
  scene.WindowInScene = w.shown = 0;
  mark_dirty(w.win_x1, w.win_y1, w.win_x2, w.win_y2);
  InclusiveRect dirty = screen.DirtyRect;
  compose_scene(&dirty);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, &dirty);
}

bool window_erase_keeps_standing() { return text_window.erase_keep_standing != 0; }
Surface& window_frame_image() { return text_window.win_image; }
