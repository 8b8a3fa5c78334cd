// The fields of a saved game for the screen filters and the bar and number displays
// (`monocro`, `nega`, `bar`, `prnum`): taken from the live state for a snapshot and put
// back by a load.
#pragma once

#include <array>
#include <cstddef>

namespace tavorin {

constexpr int kSavedBars = 100;
constexpr int kBarValues = 7;  // the values after the bar number in `bar`, in operand order
constexpr int kSavedNumbers = 100;
constexpr int kNumberValues = 6;  // the values after the number in `prnum`, in operand order

// A bar or number display out of use has x −1, as after `barclear` and `prnumclear`;
// a file without these blocks (version 0) loads them so.
constexpr std::array<int, kBarValues> kUnusedBar = {0, -1, 0, 0, 0, 0, 0};
constexpr std::array<int, kNumberValues> kUnusedNumber = {0, -1, 0, 0, 0, 0};

template <typename Record, size_t N>
constexpr std::array<Record, N> filled_with(const Record& record) {
  std::array<Record, N> all{};
  for (Record& r : all) r = record;
  return all;
}

struct ScreenEffectFields {
  int monocro = 0;
  int mono_blue = 0, mono_green = 0, mono_red = 0;
  int nega = 0;
  std::array<std::array<int, kBarValues>, kSavedBars> bars =
      filled_with<std::array<int, kBarValues>, kSavedBars>(kUnusedBar);
  std::array<std::array<int, kNumberValues>, kSavedNumbers> numbers =
      filled_with<std::array<int, kNumberValues>, kSavedNumbers>(kUnusedNumber);
};

// The live values, for a snapshot.
void capture_screen_effect_fields(ScreenEffectFields& fields);
// What a load puts back.
void restore_screen_effect_fields(const ScreenEffectFields& fields);

}  // namespace tavorin
