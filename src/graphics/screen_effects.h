// Screen effects: the scene filters (negative, monochrome), the bar gauges and number
// displays drawn over the scene, and the commands that shake, flash and draw straight
// into DisplaySurface.
#pragma once

#include <array>
#include <cstdint>

namespace tavorin {

struct InclusiveRect;
struct Surface;

constexpr int kOverlayCount = 100;  // bars 0–99, number displays 0–99

// A bar gauge or a number display; x = −1: not in use. Bars fill w × value / max of
// their w × h rectangle; numbers show value with "%3d" in cells of w × h.
struct ScreenOverlay {
  int value = 0;
  int x = -1, y = 0, w = 0, h = 0;
  int max = 0;    // bars only
  int color = 0;  // 0xRRGGBB
  bool in_use() const { return x != -1; }
};

struct ScreenEffectState {
  // The engine's state, under its established names.
  int NegativeMode = 0;  // 1 invert before the monochrome tint, 2 after it
  bool Monochrome = false;
  int mono_red = 0, mono_green = 0, mono_blue = 0;
  std::array<ScreenOverlay, kOverlayCount> Bars;
  std::array<ScreenOverlay, kOverlayCount> Numbers;
};
extern ScreenEffectState screen_effects;

// Every bar and number display out of use.
void clear_bars();
void clear_numbers();

}  // namespace tavorin
