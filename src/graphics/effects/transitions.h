// The built-in transitions, one function per family; each draws its steps into the
// window and leaves the common end (or its own end) to run_effect.
#pragma once

#include "graphics/effects/effect_frame.h"

namespace tavorin {

void run_blinds(int kind, const EffectRun& run);  // kinds 2–5
void run_comb(int kind, const EffectRun& run);    // kinds 6–9
void run_cross_fade(const EffectRun& run);        // kind 10
// One frame of kind 10 into WorkSurface: the bytes of one parity at blend level a.
void blend_cross_fade_step(const EffectRun& run, int a, int parity);
// That frame, then the run's rectangle of WorkSurface copied to the window picture.
void cross_fade_frame(const EffectRun& run, int a, int parity);
void run_push(int kind, const EffectRun& run);   // kinds 11–14
void run_mask_wipe(const EffectRun& run);        // kind 15
void run_mosaic_out(const EffectRun& run);       // kind 16
void run_mosaic_in(const EffectRun& run);        // kind 17
void run_mask_cross_fade(const EffectRun& run);  // kind 18
void run_hold(const EffectRun& run);             // kind 90
void run_plugin_effect(const InclusiveRect* rect, int duration,
                       const std::string& operand);  // kind 99

}  // namespace tavorin
