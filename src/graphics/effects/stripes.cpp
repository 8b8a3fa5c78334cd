// Blinds (kinds 2–5) and combs (kinds 6–9): the new scene copied to the window in
// columns or rows.
#include "engine/program.h"
#include "graphics/effects/transitions.h"
#include "platform/clock.h"

namespace tavorin {

namespace {

void copy_column(const EffectRun& run, int x) {
  copy_to_window(screen.SceneSurface, x, run.top, 1, run.height());
}

void copy_row(const EffectRun& run, int y) {
  copy_to_window(screen.SceneSurface, run.left, y, run.width(), 1);
}

// Blinds: step s copies every 16th column (or row) from offset s.
void blinds_step(bool columns, const EffectRun& run, int s) {
  if (columns)
    for (int x = run.left + s; x <= run.right; x += 16) copy_column(run, x);
  else
    for (int y = run.top + s; y <= run.bottom; y += 16) copy_row(run, y);
}

// Comb: step v copies the 24 teeth v, v − 23, … v − 529 that fall in the rectangle.
void comb_step(bool columns, const EffectRun& run, int v) {
  for (int k = 0; k < 24; ++k) {
    int at = v - 23 * k;
    if (columns && at >= run.left && at <= run.right) copy_column(run, at);
    if (!columns && at >= run.top && at <= run.bottom) copy_row(run, at);
  }
}

template <typename Step>
void paced_step(const EffectRun& run, int pace_ms, Step step) {
  uint32_t start = platform::now_ms();
  step();
  show_window_frame(run);
  pace_step(start, pace_ms);
}

}  // namespace

void run_blinds(int kind, const EffectRun& run) {
  bool columns = kind == 2 || kind == 3;
  bool forward = kind == 2 || kind == 4;
  for (int i = 0; i < 16; ++i) {
    int s = forward ? i : 15 - i;
    paced_step(run, run.duration / 16, [&] { blinds_step(columns, run, s); });
  }
}

void run_comb(int kind, const EffectRun& run) {
  bool columns = kind == 6 || kind == 7;
  bool forward = kind == 6 || kind == 8;
  int last = columns ? ScreenWidth() * 1170 / 640 - 1 : ScreenHeight() * 1010 / 480 - 1;
  int pace = columns ? (ScreenWidth() * run.duration / 640) / 48
                     : (ScreenHeight() * run.duration / 480) / 42;
  auto step = [&](int v) { paced_step(run, pace, [&] { comb_step(columns, run, v); }); };
  if (forward)
    for (int v = 0; v <= last; v += 24) step(v);
  else
    for (int v = last; v >= 0; v -= 24) step(v);
}

}  // namespace tavorin
