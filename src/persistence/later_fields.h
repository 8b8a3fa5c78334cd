// The fields of a saved game that belong to parts of the engine which do not keep that
// state yet. The file holds them at their places all the same, so its layout never
// changes: they are written from here and read back into here, and until their part
// fills in the two functions at the bottom they are written as their start values and
// what is read back is not applied.
//
// Still kept here: the screen filters and the bar and number displays (`monocro`,
// `nega`, `bar`, `prnum`). Their part fills capture_screen_effect_fields with the live
// values and restore_screen_effect_fields with what a load puts back.
#pragma once

#include <array>

namespace tavorin {

constexpr int kSavedBars = 100;
constexpr int kBarValues = 7;  // the values after the bar number in `bar`, in operand order
constexpr int kSavedNumbers = 100;
constexpr int kNumberValues = 6;  // the values after the number in `prnum`, in operand order

struct ScreenEffectFields {
  int monocro = 0;
  int mono_blue = 0, mono_green = 0, mono_red = 0;
  int nega = 0;
  std::array<std::array<int, kBarValues>, kSavedBars> bars{};
  std::array<std::array<int, kNumberValues>, kSavedNumbers> numbers{};
};

// The live values, for a snapshot.
void capture_screen_effect_fields(ScreenEffectFields& fields);
// What a load puts back.
void restore_screen_effect_fields(const ScreenEffectFields& fields);

}  // namespace tavorin
