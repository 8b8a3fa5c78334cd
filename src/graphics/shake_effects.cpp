// The shakes (quake, quakex, quakey) and the zoom-in white-out (flushout).
#include "graphics/shake_effects.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/program.h"
#include "engine/random.h"
#include "graphics/surface.h"
#include "graphics/window_drawing.h"
#include "platform/clock.h"

namespace tavorin {

namespace {

// Sleeps 1 ms at a time until `ms` have passed since `start`.
void sleep_until_passed(uint32_t start, int ms) {
  while (platform::elapsed_ms(start) < ms) platform::sleep_ms(1);
}

// r mod 7 − 3 of a fresh random number: −3 … 3.
long long random_step() { return next_random() % 7 - 3; }

enum class Axis { Horizontal, Vertical };

void show_swing(Axis axis, long long offset, int frame_ms) {
  const uint32_t start = platform::now_ms();
  if (axis == Axis::Horizontal)
    show_display_shifted(offset, 0);
  else
    show_display_shifted(0, offset);
  sleep_until_passed(start, frame_ms);
}

// n damped swings: right to the amplitude and back, left to it and back, each position
// one frame; after each swing the amplitude and the step shrink by one part in n.
void run_swings(Axis axis, int n, int ms, int amplitude_unit, int step_unit) {
  if (n <= 0) return;
  const int frame_ms = ms / (16 * std::min(n, INT32_MAX / 16));
  long long amplitude = static_cast<long long>(amplitude_unit) * n;
  long long step = static_cast<long long>(step_unit) * n;
  for (int swing = 0; swing < n; ++swing) {
    long long x = 0;
    while (x < amplitude) show_swing(axis, x += step, frame_ms);
    while (x > 0) show_swing(axis, x -= step, frame_ms);
    while (x > -amplitude) show_swing(axis, x -= step, frame_ms);
    while (x < 0) show_swing(axis, x += step, frame_ms);
    amplitude -= amplitude_unit;
    step -= step_unit;
  }
  show_display_shifted(0, 0);
}

// Every byte of a row raised by `add`, capped at 255.
void brighten(uint8_t* p, size_t n, uint8_t add) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t sum = static_cast<uint8_t>(p[i] + add);
    p[i] = sum < add ? 255 : sum;
  }
}

// The centred (3W/i) × (3H/i) of DisplaySurface stretched over WorkSurface (nearest
// pixels, as stretch_nearest) with every byte raised by 8i; rows that take the same
// source row are copies of the one before.
void zoom_and_brighten(int i) {
  const platform::PixelView src = screen.DisplaySurface.view(), work = screen.WorkSurface.view();
  const int w = ScreenWidth(), h = ScreenHeight();
  const int sw = 3 * w / i, sh = 3 * h / i;
  const int sx = w / 2 - (3 * w / 2) / i, sy = h / 2 - (3 * h / 2) / i;
  std::vector<int> columns(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x)
    columns[x] =
        std::clamp(sx + static_cast<int>(static_cast<long long>(x) * sw / w), 0, src.width - 1);
  int previous = -1;
  for (int y = 0; y < h; ++y) {
    const int row =
        std::clamp(sy + static_cast<int>(static_cast<long long>(y) * sh / h), 0, src.height - 1);
    uint8_t* out = work.row(y);
    if (row == previous) {
      std::memcpy(out, work.row(y - 1), 3 * static_cast<size_t>(w));
      continue;
    }
    const uint8_t* in = src.row(row);
    for (int x = 0; x < w; ++x) std::memcpy(out + 3 * x, in + 3 * columns[x], 3);
    brighten(out, 3 * static_cast<size_t>(w), static_cast<uint8_t>(8 * i));
    previous = row;
  }
}

}  // namespace

void run_quake(int amplitude, int ms) {
  const int rounds = std::max(0, ms / 100);
  for (int round = 0; round < rounds; ++round) {
    const uint32_t start = platform::now_ms();
    const long long dx = amplitude * random_step();
    const long long dy = amplitude * random_step();
    show_display_shifted(dx, dy);
    sleep_until_passed(start, 100);
  }
  show_display_shifted(0, 0);
}

void run_quake_x(int n, int ms) { run_swings(Axis::Horizontal, n, ms, 16, 4); }
void run_quake_y(int n, int ms) { run_swings(Axis::Vertical, n, ms, 12, 3); }

void flushout_step(int i) {
  Surface& work = screen.WorkSurface;
  Surface& display = screen.DisplaySurface;
  if (!work.has_picture() || !display.has_picture() || !screen.SceneSurface.has_picture()) return;
  const int w = ScreenWidth(), h = ScreenHeight();
  if (work.dib.width < w || work.dib.height < h || display.dib.width < w || display.dib.height < h)
    return;
  zoom_and_brighten(i);
  const int mode = work.trans_mode, opacity = work.opacity, cell = work.cell,
            cells = work.cell_count;
  work.trans_mode = TRANS_COPY;
  work.opacity = 64;
  work.cell = 0;
  work.cell_count = 1;
  draw_surface(work, screen.SceneSurface, nullptr, 0, 0);
  work.trans_mode = mode;
  work.opacity = opacity;
  work.cell = cell;
  work.cell_count = cells;
  platform::repaint_from(screen.SceneSurface.view(), {0, 0, w, h});
}

void run_flushout(int ms) {
  copy_window_into(screen.WorkSurface);
  for (int i = 4; i <= 31; ++i) {
    const uint32_t start = platform::now_ms();
    flushout_step(i);
    sleep_until_passed(start, ms / 27);
  }
  for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface})
    surface_fill(*s, 0, 0, s->dib.width, s->dib.height, 0xFFFFFF);
  if (screen.SceneSurface.has_picture())
    platform::repaint_from(screen.SceneSurface.view(), {0, 0, ScreenWidth(), ScreenHeight()});
}

}  // namespace tavorin
