// Kind 10: the cross-fade, recomputing every other byte per frame.
#include <algorithm>

#include "graphics/effects/transitions.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

// Work byte = T[a][new] + T[255 − a][old] on the bytes of one parity, counted from the
// rectangle's first byte in each row (every screen stride is even, so this is also the
// parity from the start of the pixel data).
void blend_cross_fade_step(const EffectRun& run, int a, int parity) {
  const uint8_t* mix_new = BlendTable[a].data();
  const uint8_t* mix_old = BlendTable[255 - a].data();
  int bytes = 3 * run.width();
  for (int y = run.top; y <= run.bottom; ++y) {
    const uint8_t* n = pixel_at(screen.SceneSurface, run.left, y);
    const uint8_t* o = pixel_at(screen.DisplaySurface, run.left, y);
    uint8_t* w = pixel_at(screen.WorkSurface, run.left, y);
    for (int i = parity; i < bytes; i += 2)
      w[i] = static_cast<uint8_t>(mix_new[n[i]] + mix_old[o[i]]);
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
    blend_cross_fade_step(run, a, parity);
    parity ^= 1;
    copy_run_to_window(work, run);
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
