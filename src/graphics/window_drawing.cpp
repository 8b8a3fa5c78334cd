// Direct drawing into the window picture.
#include "graphics/window_drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/program.h"

namespace tavorin {

// Works directly on the pixel rows of the window picture, three bytes a pixel, without changing
// DisplaySurface. show_display_shifted rewrites every window row and presents the result itself;
// the other two only move pixels, so showing a stretch is left to the caller. Each function counts
// as screen drawing before its early returns, which makes records of the screen stale even if
// nothing was written.
void show_display_shifted(long long dx, long long dy) {
  note_screen_drawn();
  platform::PixelView win = platform::window_surface();
  Surface& display = screen.DisplaySurface;
  if (!win.bits) return;
  // Beyond a whole screen the picture is off the window either way.
  dx = std::clamp<long long>(dx, -win.width, win.width);
  dy = std::clamp<long long>(dy, -win.height, win.height);
  const int sx = static_cast<int>(dx), sy = static_cast<int>(dy);
  platform::PixelView src = display.has_picture() ? display.view() : platform::PixelView{};
  // The window columns the picture covers, right exclusive. With both 640 wide, dx = 10 gives 10
  // to 640 and dx = -10 gives 0 to 630.
  const int left = std::max(0, sx), right = std::min(win.width, src.width + sx);
  for (int y = 0; y < win.height; ++y) {
    uint8_t* out = win.row(y);
    const int from = y - sy;
    if (!src.bits || from < 0 || from >= src.height || left >= right) {
      std::memset(out, 0, 3 * static_cast<size_t>(win.width));
      continue;
    }
    // Black, picture, black: the three parts together fill the row exactly. At dx = -10 the copy
    // starts at source column 10.
    std::memset(out, 0, 3 * static_cast<size_t>(left));
    std::memcpy(out + 3 * left, src.row(from) + 3 * (left - sx),
                3 * static_cast<size_t>(right - left));
    std::memset(out + 3 * right, 0, 3 * static_cast<size_t>(win.width - right));
  }
  platform::present_window(nullptr);
}

void copy_window_into(Surface& target) {
  note_screen_drawn();
  platform::PixelView win = platform::window_surface();
  if (!win.bits || !target.has_picture() || target.dib.bit_count != 24) return;
  platform::PixelView t = target.view();
  // Only the common area is copied; what the target has beyond it stays as it was.
  const int w = std::min(win.width, t.width), h = std::min(win.height, t.height);
  for (int y = 0; y < h; ++y) std::memcpy(t.row(y), win.row(y), 3 * static_cast<size_t>(w));
}

void stretch_nearest(const platform::PixelView& source, int sx, int sy, int sw, int sh,
                     const platform::PixelView& target, int dx, int dy, int dw, int dh) {
  note_screen_drawn();
  if (!source.bits || !target.bits || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  // The source column of every target column, or −1 where none is drawn.
  std::vector<int> columns(static_cast<size_t>(dw), -1);
  for (int x = 0; x < dw; ++x) {
    // Widened before multiplying so that large sizes do not overflow. Stretching 2 columns over 4
    // takes source columns 0, 0, 1, 1.
    long long column = sx + static_cast<long long>(x) * sw / dw;
    long long at = static_cast<long long>(dx) + x;
    if (at >= 0 && at < target.width && column >= 0 && column < source.width)
      columns[x] = static_cast<int>(column);
  }
  // The part of the stretch that lands inside the target: dx = -5, dw = 20 and a target 10 wide
  // give columns 5 to 15, the end exclusive.
  const int first = static_cast<int>(std::max<long long>(0, -static_cast<long long>(dx)));
  const int last =
      static_cast<int>(std::min<long long>(dw, static_cast<long long>(target.width) - dx));
  if (first >= last) return;
  // Copying the row above is right only if every column is drawn; otherwise it would also carry
  // over target pixels that must be left alone.
  const bool whole_rows =
      std::all_of(columns.begin() + first, columns.begin() + last, [](int c) { return c >= 0; });
  // No drawn row has source row -1, so the first one is always built from the source.
  long long previous = -1;
  for (int y = 0; y < dh; ++y) {
    const long long at = static_cast<long long>(dy) + y;
    const long long row = sy + static_cast<long long>(y) * sh / dh;
    if (at < 0 || at >= target.height || row < 0 || row >= source.height) continue;
    uint8_t* out = target.row(static_cast<int>(at));
    // Rows that take the same source row are copies of the one before.
    if (row == previous && whole_rows) {
      // The row above is inside the target and already drawn, because `previous` is set only after
      // a row has been written and the drawn rows follow one another.
      std::memcpy(out + 3 * (dx + first), target.row(static_cast<int>(at - 1)) + 3 * (dx + first),
                  3 * static_cast<size_t>(last - first));
      continue;
    }
    const uint8_t* in = source.row(static_cast<int>(row));
    for (int x = first; x < last; ++x) {
      const int c = columns[x];
      if (c >= 0) std::memcpy(out + 3 * (dx + x), in + 3 * c, 3);
    }
    previous = row;
  }
}

}  // namespace tavorin
