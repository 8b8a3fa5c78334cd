// Window frames, pacing and the tiled mask shared by the transitions.
#include "graphics/effects/effect_frame.h"

#include <algorithm>
#include <cstring>

#include "graphics/effects.h"
#include "graphics/image_loader.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

void copy_to_window(const Surface& source, int sx, int sy, int w, int h, int dx, int dy) {
  platform::PixelView win = platform::window_surface();
  if (!win.bits || !source.has_picture()) return;
  // Clip the destination to the window and the source to the picture, moving both.
  int cut_left = std::max({0, -dx, -sx}), cut_top = std::max({0, -dy, -sy});
  // With dx = -10, sx = 0 and w = 100, cut_left is 10: the copy starts at source column 10 and
  // window column 0, and 90 columns remain.
  sx += cut_left, dx += cut_left, w -= cut_left;
  sy += cut_top, dy += cut_top, h -= cut_top;
  w = std::min({w, win.width - dx, source.dib.width - sx});
  h = std::min({h, win.height - dy, source.dib.height - sy});
  // Catches a rectangle wholly outside either picture, and keeps a negative width from turning
  // into a huge size_t in the memcpy.
  if (w <= 0 || h <= 0) return;
  for (int j = 0; j < h; ++j)
    std::memcpy(win.row(dy + j) + 3 * dx, pixel_at(source, sx, sy + j), 3 * static_cast<size_t>(w));
}

void copy_run_to_window(const Surface& source, const EffectRun& run) {
  copy_to_window(source, run.left, run.top, run.width(), run.height());
}

void show_window_frame() { platform::present_window(nullptr); }

void show_window_frame(const EffectRun& run) {
  // The run's right and bottom are inclusive while this rectangle ends one past them: columns 100
  // to 199 become 100 and 200.
  platform::Rect r{run.left, run.top, run.right + 1, run.bottom + 1};
  platform::present_window(&r);
}

int step_elapsed(uint32_t step_start) { return platform::elapsed_ms(step_start); }

void pace_step(uint32_t step_start, int pace_ms) {
  // Pumped before the time is taken, so message handling counts towards the step: with a pace of
  // 16 ms and 10 ms used, 6 ms are slept. A step that overran does not sleep.
  platform::pump_messages();
  int e = step_elapsed(step_start);
  if (e < pace_ms) platform::sleep_ms(static_cast<uint32_t>(pace_ms - e));
}

void sleep_effect_blank() {
  // The test also keeps a negative setting from becoming a very long unsigned sleep.
  if (effects.EffectBlank > 0) platform::sleep_ms(static_cast<uint32_t>(effects.EffectBlank));
}

std::string tiled_mask(const EffectRun& run) {
  // Full size and zeroed from the start, so each early return below still hands back one byte per
  // pixel of the run.
  std::string mask(static_cast<size_t>(run.width()) * run.height(), '\0');
  if (run.mask.empty()) return mask;
  Surface picture;
  load_image(picture, run.mask);
  picture.trans_mode = TRANS_COPY;
  int w = cell_width(picture), h = picture.dib.height;
  // A zero width or height would make the remainders below divide by zero.
  if (!picture.has_picture() || w <= 0 || h <= 0) return mask;
  // One tile at 24 bits, whatever depth the picture has.
  Surface tile;
  if (!surface_create(tile, w, h, 24)) return mask;
  surface_copy(tile, 0, 0, w, h, picture, 0, 0);
  for (int y = 0; y < run.height(); ++y) {
    // Tiles are counted from the screen's corner, not the run's, so the pattern stays put
    // whichever rectangle is drawn. With a tile 64 wide and left = 100, the first pixel takes
    // column 36.
    int ty = (run.top + y) % h;
    for (int x = 0; x < run.width(); ++x)
      mask[static_cast<size_t>(y) * run.width() + x] =
          static_cast<char>(*pixel_at(tile, (run.left + x) % w, ty));
  }
  return mask;
}

}  // namespace tavorin
