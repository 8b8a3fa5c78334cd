// The screenshot picture of `getscreenshot`.
#pragma once

#include "platform/display.h"

namespace tavorin {

struct Surface;

// `target` (already made, 24-bit) becomes the first source_w × source_h pixels of the
// 24-bit `source`, scaled by the box filter: each pixel the rounded mean of the source
// pixels it covers.
void scale_area_average(const platform::PixelView& source, int source_w, int source_h,
                        Surface& target);
// The screenshot becomes width × height, 24-bit, with the display scaled into it; no
// picture for a size that cannot be made.
void make_screenshot(int width, int height);
void discard_screenshot();

}  // namespace tavorin
