// The screen filters and the bar and number displays, between the live state and the
// fields of a saved game.
#include "persistence/screen_effect_fields.h"

#include "graphics/screen_effects.h"

namespace tavorin {

namespace {

// The values after the bar's number in `bar`, in operand order, and back.
std::array<int, kBarValues> bar_values(const ScreenOverlay& bar) {
  return {bar.value, bar.x, bar.y, bar.w, bar.h, bar.max, bar.color};
}

ScreenOverlay bar_from(const std::array<int, kBarValues>& v) {
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

// The values after the number in `prnum`, in operand order, and back.
std::array<int, kNumberValues> number_values(const ScreenOverlay& number) {
  return {number.value, number.x, number.y, number.w, number.h, number.color};
}

ScreenOverlay number_from(const std::array<int, kNumberValues>& v) {
  return {v[0], v[1], v[2], v[3], v[4], 0, v[5]};
}

}  // namespace

void capture_screen_effect_fields(ScreenEffectFields& fields) {
  fields.monocro = screen_effects.Monochrome ? 1 : 0;
  fields.mono_blue = screen_effects.mono_blue;
  fields.mono_green = screen_effects.mono_green;
  fields.mono_red = screen_effects.mono_red;
  fields.nega = screen_effects.NegativeMode;
  for (int i = 0; i < kSavedBars; ++i) fields.bars[i] = bar_values(screen_effects.Bars[i]);
  for (int i = 0; i < kSavedNumbers; ++i)
    fields.numbers[i] = number_values(screen_effects.Numbers[i]);
}

void restore_screen_effect_fields(const ScreenEffectFields& fields) {
  screen_effects.Monochrome = fields.monocro != 0;
  screen_effects.mono_blue = fields.mono_blue;
  screen_effects.mono_green = fields.mono_green;
  screen_effects.mono_red = fields.mono_red;
  screen_effects.NegativeMode = fields.nega;
  for (int i = 0; i < kSavedBars; ++i) screen_effects.Bars[i] = bar_from(fields.bars[i]);
  for (int i = 0; i < kSavedNumbers; ++i)
    screen_effects.Numbers[i] = number_from(fields.numbers[i]);
}

}  // namespace tavorin
