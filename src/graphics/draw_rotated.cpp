// The rotating and scaling compositor: nearest-pixel sampling through inverse steps in
// fixed point (16 fraction bits, kept in 64 bits so wide pictures cannot overflow).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/surface.h"

namespace tavorin {

namespace {

const uint8_t* const T = &BlendTable[0][0];
inline int mul(int a, int b) { return T[a * 256 + b]; }

struct Steps {
  int64_t ex, ey, bx, by;  // per destination column (x) and per row (b)
  double ax, ay, dx, dy;   // the same as doubles, for the start values
};

Steps inverse_steps(int xscale, int yscale, int angle) {
  const double theta = -(angle % 360) * 0.017453292519943278;
  const double c = std::cos(theta), s = std::sin(theta);
  Steps st;
  st.ax = xscale == 100 ? c : c * 100 / xscale;
  st.dx = xscale == 100 ? s : s * 100 / xscale;
  st.ay = yscale == 100 ? -s : -s * 100 / yscale;
  st.dy = yscale == 100 ? c : c * 100 / yscale;
  st.ex = static_cast<int64_t>(st.ax * 65536);
  st.bx = static_cast<int64_t>(st.dx * 65536);
  st.ey = static_cast<int64_t>(st.ay * 65536);
  st.by = static_cast<int64_t>(st.dy * 65536);
  return st;
}

// The colour and key decision of one source pixel, as the row cache keeps them.
struct Sample {
  uint8_t bgr[3];
  bool skip;
};

struct SourceCell {
  const Surface& s;
  int first_column;  // of the current cell in the whole picture
  int w;
  bool eight;
  int key_index = -1;
  uint8_t key[3] = {0, 0, 0};

  const uint8_t* row(int y) const { return s.dib.pixels.data() + row_offset(s.dib, y); }
  const uint8_t* colour(int x, int y) const {
    const uint8_t* r = row(y);
    return eight ? s.dib.palette.data() + 4 * r[first_column + x] : r + 3 * (first_column + x);
  }
  bool is_key(int x, int y) const {
    const uint8_t* r = row(y);
    if (eight) return r[first_column + x] == key_index;
    const uint8_t* p = r + 3 * (first_column + x);
    return p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
  }
};

// The corner keys of this compositor come from the current cell.
void choose_key(SourceCell& cell) {
  const Surface& s = cell.s;
  int column = -1;
  if (s.trans_mode == TRANS_LEFT_TOP) column = cell.first_column;
  if (s.trans_mode == TRANS_RIGHT_TOP) column = cell.first_column + cell.w - 1;
  if (column < 0) {
    cell.key_index = s.key_index;
    cell.key[0] = static_cast<uint8_t>(s.key_blue);
    cell.key[1] = static_cast<uint8_t>(s.key_green);
    cell.key[2] = static_cast<uint8_t>(s.key_red);
    return;
  }
  const uint8_t* top = cell.row(0);
  if (cell.eight) {
    cell.key_index = top[column];
  } else {
    std::copy_n(top + 3 * column, 3, cell.key);
  }
}

Sample sample(const SourceCell& cell, int x, int y, const uint8_t* d, int o) {
  Sample out{};
  const uint8_t* s = cell.colour(x, y);
  switch (cell.s.trans_mode) {
    case TRANS_ALPHA: {
      const int m = cell.row(y)[3 * (cell.first_column + x + cell.w)];
      const int a = mul(255 - m, o);
      for (int c = 0; c < 3; ++c)
        out.bgr[c] = static_cast<uint8_t>(mul(a, s[c]) + mul(255 - a, d[c]));
      return out;
    }
    case TRANS_COPY:
      break;
    default:
      out.skip = cell.is_key(x, y);
      break;
  }
  for (int c = 0; c < 3; ++c) out.bgr[c] = static_cast<uint8_t>(mul(o, s[c]));
  return out;
}

}  // namespace

void draw_surface_rotated(Surface& source, Surface& destination, int cx, int cy, int xscale,
                          int yscale, int angle) {
  note_screen_drawn();
  if (!source.has_picture() || !destination.has_picture() || destination.dib.bit_count != 24)
    return;
  if (xscale == 0 || yscale == 0) return;
  if (source.cell_count < 1) source.cell_count = 1;
  source.cell = std::clamp(source.cell, 0, source.cell_count - 1);
  const bool eight = source.dib.palette_entries == 256;
  if (source.dib.palette_entries != 0 && !eight) return;
  if (eight && source.trans_mode == TRANS_ALPHA) return;

  const int w = cell_width(source), h = source.dib.height;
  if (w <= 0) return;
  SourceCell cell{source, source.cell * (source.dib.width / source.cell_count), w, eight};
  choose_key(cell);
  const int o = source.opacity == -1 ? 255 : std::clamp(source.opacity, 0, 255);
  const Steps st = inverse_steps(xscale, yscale, angle);

  const double sh = static_cast<double>(h) * yscale * 0.01,
               sw = static_cast<double>(w) * xscale * 0.01;
  // Worked out wide: huge scales and far-off centres must not overflow the box; a radius
  // beyond any picture is as good as the largest.
  const long long radius =
      static_cast<long long>(std::min(0.5 * std::sqrt(sh * sh + sw * sw), 4.0e9));
  const int left = static_cast<int>(std::clamp<long long>(cx - radius, 0, destination.dib.width));
  const int top = static_cast<int>(std::clamp<long long>(cy - radius, 0, destination.dib.height));
  const int right = static_cast<int>(std::clamp<long long>(
      cx + radius, 0, std::min(cell_width(destination), destination.dib.width)));
  const int bottom =
      static_cast<int>(std::clamp<long long>(cy + radius, 0, destination.dib.height));

  const double from_x = static_cast<double>(left) - cx, from_y = static_cast<double>(top) - cy;
  int64_t row_sx = static_cast<int64_t>((w / 2 + from_x * st.ax + from_y * st.dx) * 65536);
  int64_t row_sy = static_cast<int64_t>((from_x * st.ay + from_y * st.dy + h / 2) * 65536);
  const int64_t limit_x = static_cast<int64_t>(w) << 16, limit_y = static_cast<int64_t>(h) << 16;

  for (int y = top; y < bottom; ++y, row_sx += st.bx, row_sy += st.by) {
    uint8_t* dst = destination.dib.pixels.data() + row_offset(destination.dib, y) + 3 * left;
    int64_t sx = row_sx, sy = row_sy;
    int cached_x = -1, cached_y = -1;
    Sample cached{};
    for (int x = left; x < right; ++x, dst += 3, sx += st.ex, sy += st.ey) {
      if (sx < 0 || sx >= limit_x || sy < 0 || sy >= limit_y) continue;
      const int px = static_cast<int>(sx >> 16), py = static_cast<int>(sy >> 16);
      // A run of pixels on the same source pixel writes the first one's result again.
      if (px != cached_x || py != cached_y) {
        cached = sample(cell, px, py, dst, o);
        cached_x = px;
        cached_y = py;
      }
      if (!cached.skip) std::copy_n(cached.bgr, 3, dst);
    }
  }
}

}  // namespace tavorin
