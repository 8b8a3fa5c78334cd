// Drawing straight into the window picture: shifted copies of DisplaySurface for the
// shakes, nearest-neighbour stretches for blt and flushout, and reading it back.
#pragma once

#include "graphics/surface.h"
#include "platform/display.h"

namespace tavorin {

// DisplaySurface in the window picture moved by (dx, dy), the strips it leaves
// uncovered black, then shown.
void show_display_shifted(long long dx, long long dy);

// Copies what the window shows into a screen-sized 24-bit surface.
void copy_window_into(Surface& target);

// The (sx, sy, sw, sh) rectangle of `source` stretched over (dx, dy, dw, dh) of
// `target`, each target pixel taking the source pixel (sx + x · sw / dw, sy + y · sh / dh):
// StretchBlt's plain mode. Target pixels outside `target`, and those whose source pixel
// lies outside `source`, are left alone; sizes ≤ 0 draw nothing.
void stretch_nearest(const platform::PixelView& source, int sx, int sy, int sw, int sh,
                     const platform::PixelView& target, int dx, int dy, int dw, int dh);

}  // namespace tavorin
