// The shakes and the white-out: drawn straight into the window, without pumping
// messages while they run.
#pragma once

namespace tavorin {

// quake: ms / 100 rounds of 100 ms, each at a random offset of up to ±3 × amplitude.
void run_quake(int amplitude, int ms);
// quakex, quakey: n damped swings, 16 frames each, of ms / (16 n) ms a frame.
void run_quake_x(int n, int ms);
void run_quake_y(int n, int ms);
// flushout (yugami): 28 zooming, brightening steps, then everything white.
void run_flushout(int ms);

// One step i (4 … 31) of the white-out without its pacing: the zoomed and brightened
// picture blended into SceneSurface and shown.
void flushout_step(int i);

}  // namespace tavorin
