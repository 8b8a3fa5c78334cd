// Kind 10: the cross-fade, recomputing every other byte per frame.
#include <algorithm>
#include <cstring>

#include "engine/speed_paths.h"
#include "graphics/blend_rows.h"
#include "graphics/effects/transitions.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

// Work byte = T[a][new] + T[255 − a][old] on the bytes of one parity, counted from the
// rectangle's first byte in each row (every screen stride is even, so this is also the
// parity from the start of the pixel data).
void blend_cross_fade_step(const EffectRun& run, int a, int parity) {
  const int bytes = 3 * run.width();
  for (int y = run.top; y <= run.bottom; ++y)
    cross_fade_row(pixel_at(screen.SceneSurface, run.left, y),
                   pixel_at(screen.DisplaySurface, run.left, y),
                   pixel_at(screen.WorkSurface, run.left, y), bytes, a, parity);
}

void cross_fade_frame(const EffectRun& run, int a, int parity) {
  platform::PixelView win = platform::window_surface();
  const Surface& work = screen.WorkSurface;
  if (plain_paths || !win.bits || run.left < 0 || run.top < 0) {
    blend_cross_fade_step(run, a, parity);
    copy_run_to_window(work, run);
    return;
  }
  // Each row goes to the window while it is still in the cache; the copy is clipped
  // as copy_run_to_window clips it.
  const int bytes = 3 * run.width();
  const int shown = 3 * std::min({run.width(), win.width - run.left, work.dib.width - run.left});
  const int last_shown = std::min({run.bottom, win.height - 1, work.dib.height - 1});
  for (int y = run.top; y <= run.bottom; ++y) {
    uint8_t* w = pixel_at(screen.WorkSurface, run.left, y);
    cross_fade_row(pixel_at(screen.SceneSurface, run.left, y),
                   pixel_at(screen.DisplaySurface, run.left, y), w, bytes, a, parity);
    if (shown > 0 && y <= last_shown)
      std::memcpy(win.row(y) + 3 * run.left, w, static_cast<size_t>(shown));
  }
}

void run_cross_fade(const EffectRun& run) {
  Surface& work = screen.WorkSurface;
  if (!work.has_picture() || !screen.SceneSurface.has_picture() ||
      !screen.DisplaySurface.has_picture())
    return;
  surface_copy(work, 0, 0, work.dib.width, work.dib.height, screen.DisplaySurface, 0, 0);
  int d = run.duration;
  int a = d == 0 ? 255 : 1;  // no duration: one step, straight to the new picture
  int parity = 1;
  for (;;) {
    uint32_t start = platform::now_ms();
    cross_fade_frame(run, a, parity);
    parity ^= 1;
    show_window_frame(run);
    if (a == 255) return;
    platform::pump_messages();
    // The clock's period is 1 ms here, so the rule for coarse timers (e = 5) never applies.
    int e = step_elapsed(start);
    int g = e * 256 / d;
    if (g == 0) {
      if (e < d / 256) platform::sleep_ms(static_cast<uint32_t>(d / 256 - e));
      g = 1;
    }
    a = std::min(255, a + g);
  }
}

}  // namespace tavorin
