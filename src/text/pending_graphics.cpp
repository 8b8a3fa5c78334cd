// Stand-in until the effect engine is built: every transition shows the new picture at once.
#include "graphics/surface.h"
#include "shell/app.h"
#include "text/effect_hooks.h"

// Copies an area of the scene picture to the display picture and repaints it in one step, whatever
// effect is asked for. Without an area the whole screen is taken. Window pictures are merely reset
// and sprite visibility calls do nothing.
void run_text_effect(int, int, const std::string&, const InclusiveRect* area) {
  InclusiveRect r = area ? *area : InclusiveRect{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > ScreenWidth() - 1) r.right = ScreenWidth() - 1;
  if (r.bottom > ScreenHeight() - 1) r.bottom = ScreenHeight() - 1;
  screen.DirtyRect = {};
  if (r.right < r.left || r.bottom < r.top) return;
  // The edges are inclusive, so 10 to 19 gives a width of 10 and a repaint edge of 20.
  surface_copy(screen.DisplaySurface, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
               screen.SceneSurface, r.left, r.top);
  platform::repaint_from(screen.DisplaySurface.view(), {r.left, r.top, r.right + 1, r.bottom + 1});
}

void load_window_image(Surface& target, const std::string&) { surface_reset(target); }
void set_sprite_visible(int, bool) {}
