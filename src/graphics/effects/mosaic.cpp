// Kinds 16 and 17 (mosaic out of the old picture, into the new one) and kind 90 (hold).
#include <algorithm>

#include "engine/program.h"
#include "graphics/effects/transitions.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

namespace {

// Covers DisplaySurface with n × n blocks on a grid anchored at the bottom-left corner,
// each filled with the colour of its bottom-left pixel in `source`; blocks that reach
// past the top or right edge are cut there.
void fill_blocks(const Surface& source, int n) {
  Surface& display = screen.DisplaySurface;
  int W = ScreenWidth(), H = ScreenHeight();
  for (int bottom = H - 1; bottom >= 0; bottom -= n)
    for (int left = 0; left < W; left += n) {
      const uint8_t* c = pixel_at(source, left, bottom);
      uint8_t colour[3] = {c[0], c[1], c[2]};
      for (int y = std::max(0, bottom - n + 1); y <= bottom; ++y) {
        uint8_t* row = pixel_at(display, left, y);
        for (int x = 0; x < n && left + x < W; ++x) std::copy(colour, colour + 3, row + 3 * x);
      }
    }
}

bool screens_ready() {
  return screen.DisplaySurface.has_picture() && screen.SceneSurface.has_picture() &&
         screen.WorkSurface.has_picture();
}

void mosaic_step(const Surface& source, int n, int pace_ms) {
  uint32_t start = platform::now_ms();
  fill_blocks(source, n);
  copy_to_window(screen.DisplaySurface, 0, 0, ScreenWidth(), ScreenHeight());
  show_window_frame();
  pace_step(start, pace_ms);
}

void copy_display_into_work() {
  surface_copy(screen.WorkSurface, 0, 0, ScreenWidth(), ScreenHeight(), screen.DisplaySurface, 0,
               0);
}

}  // namespace

void run_mosaic_out(const EffectRun& run) {
  if (!screens_ready()) return;
  copy_display_into_work();
  for (int n : {5, 10, 20, 40, 80, 160}) mosaic_step(screen.WorkSurface, n, run.duration / 10);
}

void run_mosaic_in(const EffectRun& run) {
  if (!screens_ready()) return;
  for (int n : {160, 80, 40, 20, 10, 5}) mosaic_step(screen.SceneSurface, n, run.duration / 10);
}

void run_hold(const EffectRun& run) {
  if (!screens_ready()) return;
  copy_display_into_work();
  for (int round = 0; round < 10; ++round) {
    uint32_t start = platform::now_ms();
    for (int i = 0; i < ScreenHeight(); ++i) platform::pump_messages_no_pause();
    copy_to_window(screen.DisplaySurface, 0, 0, ScreenWidth(), ScreenHeight());
    show_window_frame();
    copy_display_into_work();
    pace_step(start, run.duration / 10);
  }
}

}  // namespace tavorin
