// The screen effects' state: its start values at every engine pass and at game reset.
#include "graphics/parts.h"
#include "graphics/screen_effects.h"

namespace tavorin {

ScreenEffectState screen_effects;

void clear_bars() {
  for (ScreenOverlay& bar : screen_effects.Bars) bar.x = -1;
}

void clear_numbers() {
  for (ScreenOverlay& number : screen_effects.Numbers) number.x = -1;
}

void screen_effect_pass_defaults() {
  screen_effects.NegativeMode = 0;
  screen_effects.Monochrome = false;
  screen_effects.mono_red = screen_effects.mono_green = screen_effects.mono_blue = 0;
  screen_effects.Bars = {};
  screen_effects.Numbers = {};
}

// The filters stay as the script set them; the overlays go.
void screen_effect_run_reset() {
  clear_bars();
  clear_numbers();
}

}  // namespace tavorin
