// The fades: the BGM out and in, the two-part BGM out, and CD-DA through the CD line.
#pragma once

namespace tavorin {

// The step timing of the BGM fades: the step length spreads `total_ms` over the levels
// to pass (10 ms when there are none, or no time), an eighth of the time while skip mode
// is on or the skip key is held; each step moves the level by `increment`.
struct FadeStepping {
  int step_ms = 10;
  int increment = 1;
};
FadeStepping fade_stepping(int total_ms, int levels, bool skipping);
// After a step that took `took_ms`: how long to sleep. A step that took longer than its
// length sleeps 1 ms and doubles both the increment and the length.
int after_fade_step(FadeStepping& stepping, int took_ms);

// Fade-out of the BGM player, ending it; the next BGM starts at the old level.
void fade_out_bgm();
// Fade-in of the BGM player from silence to `target` over `total_ms`.
void fade_in_bgm(int target, int total_ms);
// Fade-out of the two-part BGM, releasing it (AudioLock held).
void fade_out_loopbgm();
// Fade-out of CD-DA through the CD line over `total_ms`, then the stop; the line gets
// its level back a second later. No engine message is handled meanwhile.
void fade_out_cd(int total_ms);

}  // namespace tavorin
