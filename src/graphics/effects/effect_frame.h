// What every transition uses: its rectangle, the window picture, and step pacing.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "platform/display.h"

namespace tavorin {

// One effect as it runs: the rectangle (inclusive, inside the screen), the duration
// after the speed adjustments, and the mask operand.
struct EffectRun {
  int left = 0, top = 0, right = 0, bottom = 0;
  int duration = 0;
  std::string mask;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Copies the w × h rectangle at (sx, sy) of `source` to (dx, dy) of the window picture,
// clipped to both; shows nothing yet.
void copy_to_window(const Surface& source, int sx, int sy, int w, int h, int dx, int dy);
inline void copy_to_window(const Surface& source, int x, int y, int w, int h) {
  copy_to_window(source, x, y, w, h, x, y);
}
void copy_run_to_window(const Surface& source, const EffectRun& run);
// Shows the window picture after direct drawing (the whole window, or the run's area).
void show_window_frame();
void show_window_frame(const EffectRun& run);

// The end of one step: pump the messages, then sleep until `pace_ms` have passed since
// the step began.
void pace_step(uint32_t step_start, int pace_ms);
// Milliseconds since `step_start`.
int step_elapsed(uint32_t step_start);
void sleep_effect_blank();

// Pixel (x, y) of a 24-bit surface, counted from the top.
inline uint8_t* pixel_at(Surface& s, int x, int y) {
  return s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
}
inline const uint8_t* pixel_at(const Surface& s, int x, int y) {
  return s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
}

// The mask of kinds 15 and 18: the mask image tiled from (0, 0) over the run's
// rectangle, one byte (the blue one) per pixel, row by row from the top. A mask that
// gives no picture counts as all zeros.
std::string tiled_mask(const EffectRun& run);

}  // namespace tavorin
