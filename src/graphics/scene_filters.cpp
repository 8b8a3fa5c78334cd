// The scene filters: the negative before or after the monochrome tint.
#include <algorithm>

#include "graphics/scene_hooks.h"
#include "graphics/screen_effects.h"
#include "graphics/surface.h"

namespace tavorin {

namespace {

// Applies the negative and the monochrome tint to SceneSurface in place, on the part of the area
// that lies inside the picture. The order changes the result: for the pixel (10, 20, 30), mode 1
// tints from grey 235, while mode 2 tints from grey 20 and inverts the outcome. Because the pixels
// are overwritten, a second pass over the same area without fresh composition would filter them
// twice.
const uint8_t* const T = &BlendTable[0][0];

void invert(Surface& s, const InclusiveRect& a) {
  const int bytes = 3 * (a.right - a.left + 1);
  for (int y = a.top; y <= a.bottom; ++y) {
    uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * a.left;
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(255 - p[i]);
  }
}

void tint_monochrome(Surface& s, const InclusiveRect& a) {
  const ScreenEffectState& e = screen_effects;
  const uint8_t* blue = T + 256 * e.mono_blue;
  const uint8_t* green = T + 256 * e.mono_green;
  const uint8_t* red = T + 256 * e.mono_red;
  for (int y = a.top; y <= a.bottom; ++y) {
    uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * a.left;
    for (int x = a.left; x <= a.right; ++x, p += 3) {
      // The sum is at most 765, so grey stays within 0–255 and within one 256-entry row of the
      // table.
      const int grey = (p[0] + p[1] + p[2]) / 3;
      p[0] = blue[grey];
      p[1] = green[grey];
      p[2] = red[grey];
    }
  }
}

}  // namespace

void apply_scene_filters(const InclusiveRect& area) {
  Surface& s = screen.SceneSurface;
  const ScreenEffectState& e = screen_effects;
  if (!s.has_picture() || s.dib.bit_count != 24) return;
  if (e.NegativeMode != 1 && e.NegativeMode != 2 && !e.Monochrome) return;
  // Right and bottom are inclusive, hence the - 1: on a picture 640 wide, columns 600–700 become
  // 600–639.
  InclusiveRect a{std::max(area.left, 0), std::max(area.top, 0),
                  std::min(area.right, s.dib.width - 1), std::min(area.bottom, s.dib.height - 1)};
  if (a.right < a.left || a.bottom < a.top) return;
  if (e.NegativeMode == 1) invert(s, a);
  if (e.Monochrome) tint_monochrome(s, a);
  if (e.NegativeMode == 2) invert(s, a);
}

}  // namespace tavorin
