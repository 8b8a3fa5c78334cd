// The direct drawing operations on DisplaySurface.
#include "graphics/direct_drawing.h"

#include <algorithm>

#include "graphics/scene.h"

namespace tavorin {

void display_fill(int red, int green, int blue) {
  Surface& d = screen.DisplaySurface;
  // Each channel keeps its low eight bits, so 256 becomes 0. Red sits in the lowest byte: red 255,
  // green 128, blue 0 give 0x0080FF.
  const uint32_t colorref =
      static_cast<uint32_t>((blue & 255) << 16 | (green & 255) << 8 | (red & 255));
  surface_fill(d, 0, 0, d.dib.width, d.dib.height, colorref);
}

void display_draw_background() {
  const Surface& bg = screen.BackgroundSurface;
  surface_copy(screen.DisplaySurface, 0, 0, bg.dib.width, bg.dib.height, bg, 0, 0);
}

void display_draw_background_rotated(int cx, int cy, int xscale, int yscale, int angle) {
  Surface& bg = screen.BackgroundSurface;
  // These settings are written into the shared background surface and stay there after the call.
  bg.trans_mode = TRANS_COPY;
  bg.cell_count = 1;
  bg.cell = 0;
  bg.opacity = 255;
  draw_surface_rotated(bg, screen.DisplaySurface, cx, cy, xscale, yscale, angle);
}

namespace {

// The cell may stand one past the last, as drawing then clamps it.
Surface& prepared_sprite(int n, int cell, int alpha) {
  Surface& s = scene.Sprites[n].surface;
  // With four cells, cell 9 is stored as 4. The inner max keeps the upper bound from falling below
  // the lower one when there are no cells.
  s.cell = std::clamp(cell, 0, std::max(s.cell_count, 1));
  // An alpha of -1 becomes 0 here, not full strength.
  s.opacity = std::clamp(alpha, 0, 255);
  return s;
}

}  // namespace

void display_draw_sprite(int n, int cell, int alpha, int x, int y) {
  draw_surface(prepared_sprite(n, cell, alpha), screen.DisplaySurface, nullptr, x, y);
}

void display_draw_sprite_rotated(int n, int cell, int alpha, int cx, int cy, int xscale, int yscale,
                                 int angle, bool restore_opacity) {
  // Read before prepared_sprite overwrites it; the cell number is not put back.
  const int opacity = scene.Sprites[n].surface.opacity;
  Surface& s = prepared_sprite(n, cell, alpha);
  draw_surface_rotated(s, screen.DisplaySurface, cx, cy, xscale, yscale, angle);
  if (restore_opacity) s.opacity = opacity;
}

}  // namespace tavorin
