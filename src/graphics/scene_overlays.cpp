// The bar gauges and number displays, drawn over the scene after the filters. Both are
// kept to the area being composed: a number's blend is not idempotent, so the pixels
// outside the area, which keep their earlier composition, must not get it again.
#include <algorithm>
#include <cstdio>

#include "graphics/picture_text.h"
#include "graphics/scene_hooks.h"
#include "graphics/screen_effects.h"
#include "graphics/surface.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

const uint8_t* const T = &BlendTable[0][0];

// The intersection of the screen rectangle (x, y, x + w, y + h), right and bottom
// exclusive, with the area; false when they do not meet.
bool meet(long long x, long long y, long long w, long long h, const InclusiveRect& a,
          InclusiveRect& out) {
  out.left = static_cast<int>(std::max<long long>(x, a.left));
  out.top = static_cast<int>(std::max<long long>(y, a.top));
  out.right = static_cast<int>(std::min<long long>(x + w - 1, a.right));
  out.bottom = static_cast<int>(std::min<long long>(y + h - 1, a.bottom));
  return out.left <= out.right && out.top <= out.bottom;
}

void draw_bar(Surface& scene_picture, const ScreenOverlay& bar, const InclusiveRect& a) {
  if (bar.max <= 0) return;
  const long long drawn = static_cast<long long>(bar.w) * bar.value / bar.max;
  InclusiveRect r;
  if (drawn <= 0 || !meet(bar.x, bar.y, drawn, bar.h, a, r)) return;
  const uint8_t bgr[3] = {static_cast<uint8_t>(bar.color), static_cast<uint8_t>(bar.color >> 8),
                          static_cast<uint8_t>(bar.color >> 16)};
  for (int y = r.top; y <= r.bottom; ++y) {
    uint8_t* p = scene_picture.dib.pixels.data() + row_offset(scene_picture.dib, y) + 3 * r.left;
    for (int x = r.left; x <= r.right; ++x, p += 3) std::copy_n(bgr, 3, p);
  }
}

// The weighted 3 × 3 block of rendered pixels behind screen pixel (i, j) of the number,
// read from WorkSurface's blue bytes; pixels outside WorkSurface count as black.
int coverage_at(const Surface& work, int i, int j) {
  static const int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
  int sum = 0;
  for (int dy = 0; dy < 3; ++dy) {
    const int y = 3 * j + dy;
    if (y >= work.dib.height) break;
    const uint8_t* row = work.dib.pixels.data() + row_offset(work.dib, y);
    for (int dx = 0; dx < 3; ++dx) {
      const int x = 3 * i + dx;
      if (x < work.dib.width) sum += kWeights[dy][dx] * row[3 * x];
    }
  }
  return sum / 16;
}

void draw_number(Surface& scene_picture, const ScreenOverlay& number, const InclusiveRect& a) {
  InclusiveRect r;
  // Cells whose rendering would pass the picture cap are not drawn.
  if (number.w <= 0 || number.h <= 0 || number.w > kMaxPictureSide / 9 ||
      number.h > kMaxPictureSide / 3 || !meet(number.x, number.y, 3LL * number.w, number.h, a, r))
    return;
  Surface& work = screen.WorkSurface;
  if (!work.has_picture() || work.dib.bit_count != 24) return;
  PictureFont font =
      open_picture_font(platform::sjis("ＭＳ ゴシック"), 3 * number.w, 3 * number.h, false);
  if (font.handle == 0) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%3d", number.value);
  // Only three characters fit the display; the rest would fall outside what is read.
  digits[3] = '\0';
  surface_fill(work, 0, 0, 9 * number.w, 3 * number.h, 0);
  draw_picture_text(work, font, digits, 0, 0, 0xFFFFFF, 0);
  const int colour[3] = {number.color & 255, (number.color >> 8) & 255, (number.color >> 16) & 255};
  for (int y = r.top; y <= r.bottom; ++y) {
    uint8_t* p = scene_picture.dib.pixels.data() + row_offset(scene_picture.dib, y) + 3 * r.left;
    for (int x = r.left; x <= r.right; ++x, p += 3) {
      const int c = coverage_at(work, x - number.x, y - number.y);
      for (int k = 0; k < 3; ++k)
        p[k] =
            static_cast<uint8_t>(std::min(255, T[p[k] * 256 + 255 - c] + T[colour[k] * 256 + c]));
    }
  }
}

}  // namespace

void draw_scene_overlays(const InclusiveRect& area) {
  Surface& s = screen.SceneSurface;
  if (!s.has_picture() || s.dib.bit_count != 24) return;
  InclusiveRect a{std::max(area.left, 0), std::max(area.top, 0),
                  std::min(area.right, s.dib.width - 1), std::min(area.bottom, s.dib.height - 1)};
  if (a.right < a.left || a.bottom < a.top) return;
  for (const ScreenOverlay& bar : screen_effects.Bars)
    if (bar.in_use()) draw_bar(s, bar, a);
  for (const ScreenOverlay& number : screen_effects.Numbers)
    if (number.in_use()) draw_number(s, number, a);
}

}  // namespace tavorin
