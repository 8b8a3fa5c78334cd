// `spwait`: waiting for one pass of a sprite's cell animation, in 1 ms steps.
#include "engine/program.h"
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "interaction/timed_waits.h"
#include "platform/clock.h"

namespace tavorin {

namespace {

constexpr int kNotAnimated = 0xFFFFFF;
constexpr int kHeldCellTime = 99999;

enum AnimMode { kLoop = 0, kStopOnLast = 1, kBackAndForth = 2 };

bool never_completes(const Surface& p) {
  return !p.has_picture() || p.cell_count <= 1 || p.anim_mode < kLoop ||
         p.anim_mode > kBackAndForth || p.cell_time == kNotAnimated;
}

bool interrupted(const Surface& p) { return program.reset_requested || !p.has_picture(); }

// One 1 ms step; false when the wait must give up.
bool step(const Surface& p) {
  timed_wait_untraced(1, false);
  return !interrupted(p);
}

bool wait_while_cell_is(const Surface& p, int cell) {
  while (p.cell == cell)
    if (!step(p)) return false;
  return true;
}

bool wait_until_cell_is(const Surface& p, int cell) {
  while (p.cell != cell)
    if (!step(p)) return false;
  return true;
}

// A duration, in steps of the 1 ms wait (each of which may take longer).
bool wait_ms(const Surface& p, int ms) {
  const uint32_t deadline = platform::now_ms() + static_cast<uint32_t>(ms);
  while (!platform::time_reached(deadline))
    if (!step(p)) return false;
  return true;
}

int time_of_current_cell(const Surface& p) {
  if (p.cell_time != -1) return p.cell_time;
  if (p.cell < 0 || p.cell >= static_cast<int>(p.cell_times.size())) return 0;
  return p.cell_times[p.cell];
}

// Holds the animation on its cell for that cell's time, then lets it go on at once.
void hold_then_release(Surface& p) {
  const int kept = p.cell_time;
  const int hold_ms = time_of_current_cell(p);
  p.cell_time = kHeldCellTime;
  bool completed = wait_ms(p, hold_ms);
  if (!p.has_picture()) return;
  p.cell_time = kept;
  if (completed) p.anim_start = 0;
}

}  // namespace

void wait_for_sprite_animation(int n) {
  Surface& p = scene.Sprites[n].surface;
  if (never_completes(p)) return;
  if (p.anim_mode != kStopOnLast && p.cell == 0 && !wait_while_cell_is(p, 0)) return;
  switch (p.anim_mode) {
    case kStopOnLast:
      if (wait_until_cell_is(p, p.cell_count - 1)) wait_ms(p, time_of_current_cell(p));
      break;
    case kLoop:
      if (wait_until_cell_is(p, p.cell_count - 1)) hold_then_release(p);
      break;
    case kBackAndForth:
      if (wait_until_cell_is(p, 0)) hold_then_release(p);
      break;
  }
}

}  // namespace tavorin
