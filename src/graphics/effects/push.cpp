// Kinds 11–14: the window's picture is pushed aside while the new scene slides in.
// They work on the whole screen, whatever the rectangle.
#include <cstring>

#include "engine/program.h"
#include "graphics/effects/transitions.h"
#include "platform/clock.h"

namespace tavorin {

namespace {

// Scrolls the window picture by (dx, dy) pixels; the uncovered strip keeps its pixels.
void scroll_window(int dx, int dy) {
  platform::PixelView win = platform::window_surface();
  if (!win.bits) return;
  int w = win.width - (dx < 0 ? -dx : dx), h = win.height - (dy < 0 ? -dy : dy);
  if (w <= 0 || h <= 0) return;
  int sx = dx < 0 ? -dx : 0, dst_x = dx > 0 ? dx : 0;
  auto move_row = [&](int from_y, int to_y) {
    std::memmove(win.row(to_y) + 3 * dst_x, win.row(from_y) + 3 * sx, 3 * static_cast<size_t>(w));
  };
  if (dy > 0)
    for (int y = h - 1; y >= 0; --y) move_row(y, y + dy);
  else
    for (int y = 0; y < h; ++y) move_row(y - dy, y);
}

void push_step(int pace_ms, int dx, int dy, int sx, int sy, int w, int h, int to_x, int to_y) {
  uint32_t start = platform::now_ms();
  scroll_window(dx, dy);
  copy_to_window(screen.SceneSurface, sx, sy, w, h, to_x, to_y);
  show_window_frame();
  pace_step(start, pace_ms);
}

}  // namespace

void run_push(int kind, const EffectRun& run) {
  int W = ScreenWidth(), H = ScreenHeight(), d = run.duration;
  int across = (W * d / 640) / 80, down = (H * d / 480) / 80;
  switch (kind) {
    case 11:
      for (int v = W - 8; v >= 0; v -= 8) push_step(across, 8, 0, v, 0, 8, H, 0, 0);
      break;
    case 12:
      for (int v = 0; v + 8 < W - 7; v += 8) push_step(across, -8, 0, v, 0, 8, H, W - 8, 0);
      break;
    case 13:
      for (int v = H - 6; v >= 0; v -= 6) push_step(down, 0, 6, 0, v, W, 6, 0, 0);
      break;
    case 14:
      for (int v = 0; v + 6 <= H - 6; v += 6) push_step(down, 0, -6, 0, v, W, 6, 0, H - 6);
      break;
  }
}

}  // namespace tavorin
