// The page text over the window. Coverage is mostly zero (text fills a small part of a
// page), so whole runs of uncovered pixels are skipped a word at a time.
#include "text/window_compose_layer.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace {

const uint8_t* coverage_row(const TextLayerView& view, int y) {
  return view.coverage + static_cast<size_t>(view.screen_height - 1 - y) * view.screen_width;
}

uint8_t* pixel_row(Dib& dib, int y) { return dib.pixels.data() + row_offset(dib, y); }
const uint8_t* pixel_row(const Dib& dib, int y) { return dib.pixels.data() + row_offset(dib, y); }

// The first covered column in [x, end), or end.
int next_covered(const uint8_t* row, int x, int end) {
  for (; x + 8 <= end; x += 8) {
    uint64_t word;
    std::memcpy(&word, row + x, 8);
    if (word) break;
  }
  while (x < end && !row[x]) ++x;
  return x;
}

// keep(d, c) = T[d][255 − c] on the three channels; `keep` is the table row of 255 − c.
inline void darken(uint8_t* p, const uint8_t* keep) {
  p[0] = keep[p[0]];
  p[1] = keep[p[1]];
  p[2] = keep[p[2]];
}

const uint8_t* keep_row(int c) { return BlendTable[255 - c].data(); }

}  // namespace

void darken_behind_text(const TextLayerView& view, const InclusiveRect& area, int dx, int dy) {
  Dib& dib = view.destination;
  // Only sources whose shadow lands inside the destination matter.
  const long long left = std::max<long long>(area.left, -static_cast<long long>(dx));
  const long long right = std::min<long long>(area.right, dib.width - 1LL - dx);
  const long long top = std::max<long long>(area.top, -static_cast<long long>(dy));
  const long long bottom = std::min<long long>(area.bottom, dib.height - 1LL - dy);
  if (left > right) return;
  for (int y = static_cast<int>(top); y <= bottom; ++y) {
    const uint8_t* cov = coverage_row(view, y);
    uint8_t* shadow_row = pixel_row(dib, y + dy);
    const int end = static_cast<int>(right) + 1;
    for (int x = next_covered(cov, static_cast<int>(left), end); x < end;
         x = next_covered(cov, x + 1, end))
      darken(shadow_row + 3 * (x + dx), keep_row(cov[x]));
  }
}

void put_text_layer(const TextLayerView& view, const InclusiveRect& area, bool right_shadow) {
  Dib& dib = view.destination;
  const int right = std::min(area.right, view.layer.width - 1);
  const int bottom = std::min(area.bottom, view.layer.height - 1);
  for (int y = area.top; y <= bottom; ++y) {
    const uint8_t* cov = coverage_row(view, y);
    uint8_t* d = pixel_row(dib, y);
    const uint8_t* l = pixel_row(view.layer, y);
    for (int x = next_covered(cov, area.left, right + 1); x <= right;
         x = next_covered(cov, x + 1, right + 1)) {
      const uint8_t* keep = keep_row(cov[x]);
      uint8_t* p = d + 3 * x;
      const uint8_t* s = l + 3 * x;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, keep[p[k]] + s[k]));
      if (right_shadow && x + 1 < dib.width) darken(p + 3, keep);
    }
  }
}

}  // namespace tavorin
