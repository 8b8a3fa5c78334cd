// Transition effects: carrying SceneSurface onto DisplaySurface and the window.
#pragma once

#include <array>
#include <string>

namespace tavorin {

struct InclusiveRect;

struct EffectDefinition {
  int kind = -1;  // built-in kind to run; -1 = undefined
  int duration = 0;
  std::string mask;  // mask image for kinds 15 and 18 ("" = none)
};

struct EffectSettings {
  std::array<EffectDefinition, 256> EffectTable;
  int EffectSpeed = 0;     // 0 normal, 1 durations halved, 2 every effect instant
  int EffectBlank = 30;    // ms of pause after every effect but kind 1
  bool EffectCut = false;  // effects are instant while skipping, not 8 times faster
};
extern EffectSettings effects;

// `effect` defines entries 2–255 only; any other number ends the run.
void check_effect_table_number(int n);

// Puts the table and settings back to their start values (entries 0 and 1 defined).
void reset_effect_settings();

// Runs effect `kind` over `rect` (inclusive; null = the whole screen) for `duration`
// ms. `mask` is the mask image of kinds 15 and 18, or "DLL/parameters" for kind 99.
// Intermediate frames go to the window; the final picture is SceneSurface copied into
// DisplaySurface (kinds 16 and 90 leave DisplaySurface as they made it). DirtyRect is
// emptied, except by kind 0, which does nothing at all. Every effect that runs writes
// the trace event {"ev":"effect","kind":k,"ms":d} with the kind and duration it runs
// with after the speed, skip and effectcut adjustments.
void run_effect(int kind, int duration, const std::string& mask, const InclusiveRect* rect);

// True while effects are shortened: skip mode, or Ctrl held with the window in front.
bool effects_skipping();

}  // namespace tavorin
