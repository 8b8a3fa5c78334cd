// Kinds 15 and 18: a mask picture decides which pixels change first.
#include <algorithm>
#include <vector>

#include "graphics/effects/transitions.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

namespace {

// The step size of the mask threshold: as many levels as `slice` ms fit into the time
// the step took, at least one (sleeping out the rest of a short step).
int threshold_step(uint32_t start, int slice) {
  platform::pump_messages();
  int e = step_elapsed(start);
  // With a slice of 4 ms, a step of 13 ms advances 3 levels, while one of 1 ms sleeps 3 more and
  // advances 1. Short durations give a slice of 0, which the max keeps from dividing by zero.
  int q = e / std::max(1, slice);
  if (q == 0) {
    if (e < slice) platform::sleep_ms(static_cast<uint32_t>(slice - e));
    q = 1;
  }
  return q;
}

bool surfaces_ready() {
  return screen.SceneSurface.has_picture() && screen.DisplaySurface.has_picture();
}

}  // namespace

void run_mask_wipe(const EffectRun& run) {
  if (!surfaces_ready()) return;
  std::string mask = tiled_mask(run);
  // One flag per mask byte, so a pixel already changed is not copied again in later steps.
  std::vector<uint8_t> copied(mask.size(), 0);
  int t = 1;
  do {
    uint32_t start = platform::now_ms();
    for (int y = 0; y < run.height(); ++y)
      for (int x = 0; x < run.width(); ++x) {
        size_t i = static_cast<size_t>(y) * run.width() + x;
        // A pixel changes once the threshold reaches its mask value: values 0 and 1 go in the
        // first step, 200 waits until t is at least 200.
        if (copied[i] || t < static_cast<uint8_t>(mask[i])) continue;
        const uint8_t* n = pixel_at(screen.SceneSurface, run.left + x, run.top + y);
        std::copy(n, n + 3, pixel_at(screen.DisplaySurface, run.left + x, run.top + y));
        copied[i] = 1;
      }
    copy_run_to_window(screen.DisplaySurface, run);
    show_window_frame(run);
    // A duration of 1024 ms gives 4 ms per level. Slow frames skip levels instead of stretching
    // the effect.
    t += threshold_step(start, run.duration / 256);
  } while (t < 255);
}

void run_mask_cross_fade(const EffectRun& run) {
  if (!surfaces_ready()) return;
  std::string mask = tiled_mask(run);
  std::vector<uint8_t> finished(mask.size(), 0);
  // The old picture is kept aside because DisplaySurface receives the blends; mixing from it would
  // blend pixels that are already blended.
  Surface old;
  surface_create(old, screen.DisplaySurface.dib.width, screen.DisplaySurface.dib.height, 24);
  old.dib.pixels = screen.DisplaySurface.dib.pixels;
  int t = 1;
  do {
    uint32_t start = platform::now_ms();
    for (int y = 0; y < run.height(); ++y)
      for (int x = 0; x < run.width(); ++x) {
        size_t i = static_cast<size_t>(y) * run.width() + x;
        if (finished[i]) continue;
        // How far the threshold is past the pixel's mask value, which is also the weight of the
        // new picture. For a mask value of 100, nothing happens up to t = 100, t = 200 mixes 100
        // parts new with 155 old, and t = 355 finishes the pixel.
        int delta = t - static_cast<uint8_t>(mask[i]);
        if (delta <= 0) continue;
        const uint8_t* n = pixel_at(screen.SceneSurface, run.left + x, run.top + y);
        const uint8_t* o = pixel_at(old, run.left + x, run.top + y);
        uint8_t* d = pixel_at(screen.DisplaySurface, run.left + x, run.top + y);
        // A slow step can carry delta past 255, so finished pixels are copied outright; 255 -
        // delta would otherwise be a negative index.
        if (delta > 254) {
          std::copy(n, n + 3, d);
          finished[i] = 1;
          continue;
        }
        for (int c = 0; c < 3; ++c)
          d[c] = static_cast<uint8_t>(BlendTable[255 - delta][o[c]] + BlendTable[delta][n[c]]);
      }
    copy_run_to_window(screen.DisplaySurface, run);
    show_window_frame(run);
    // The slice is half that of the plain wipe because the threshold runs twice as far: a pixel
    // with mask value 255 only reaches full weight at t = 510.
    t += threshold_step(start, run.duration / 512);
  } while (t <= 511);
}

}  // namespace tavorin
