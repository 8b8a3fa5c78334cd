// The screenshot picture: the display scaled to a size the script gives, kept until it is
// written to a file or discarded.
#include "persistence/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/program.h"
#include "graphics/surface.h"
#include "persistence/save_files.h"

namespace tavorin {

namespace {

// The source pixels a target pixel stands for: [first, last), at least one.
struct Span {
  int first, last;
};

Span source_span(int i, int target, int source) {
  int first = static_cast<int>(static_cast<long long>(i) * source / target);
  int last = static_cast<int>(static_cast<long long>(i + 1) * source / target);
  return {first, std::max(last, first + 1)};
}

}  // namespace

// Each target pixel is the rounded mean of the source pixels it covers (a box filter):
// the picture shrinks smoothly and grows by repeating pixels. The rows of a target row's
// box are summed per column first, so each source byte is read once.
void scale_area_average(const platform::PixelView& from, int source_w, int source_h,
                        Surface& target) {
  Dib& to = target.dib;
  // A column sum is at most 255 × source_h: 32 bits hold it.
  std::vector<uint32_t> column_sums(3 * static_cast<size_t>(source_w));
  for (int y = 0; y < to.height; ++y) {
    Span rows = source_span(y, to.height, source_h);
    std::fill(column_sums.begin(), column_sums.end(), 0);
    for (int sy = rows.first; sy < rows.last; ++sy) {
      const uint8_t* p = from.row(sy);
      for (size_t i = 0; i < column_sums.size(); ++i) column_sums[i] += p[i];
    }
    uint8_t* out = to.pixels.data() + row_offset(to, y);
    for (int x = 0; x < to.width; ++x) {
      Span columns = source_span(x, to.width, source_w);
      uint64_t sum[3] = {0, 0, 0};
      for (int sx = columns.first; sx < columns.last; ++sx)
        for (int c = 0; c < 3; ++c) sum[c] += column_sums[3 * static_cast<size_t>(sx) + c];
      const uint64_t count = static_cast<uint64_t>(rows.last - rows.first) *
                             static_cast<uint64_t>(columns.last - columns.first);
      for (int c = 0; c < 3; ++c)
        out[3 * x + c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
}

void make_screenshot(int width, int height) {
  Surface& shot = save_settings.screenshot;
  Surface& display = screen.DisplaySurface;
  if (!surface_create(shot, width, height, 24)) return;
  int source_w = std::min(ScreenWidth(), display.dib.width);
  int source_h = std::min(ScreenHeight(), display.dib.height);
  if (!display.has_picture() || display.dib.bit_count != 24 || source_w <= 0 || source_h <= 0)
    return;
  scale_area_average(display.view(), source_w, source_h, shot);
}

void discard_screenshot() { surface_free(save_settings.screenshot); }

}  // namespace tavorin
