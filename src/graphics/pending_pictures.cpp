// Stand-ins for the surfaces, the compositors and the image loader, until the picture
// half of the graphics lands: 24-bit pictures only, BMP files, the :a :c :l tags and
// the cell part.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "graphics/scene_needs.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "shell/app.h"

namespace {
std::array<std::array<uint8_t, 256>, 256> make_table() {
  std::array<std::array<uint8_t, 256>, 256> t{};
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) t[i][j] = static_cast<uint8_t>(i * j / 255);
  return t;
}
const std::array<std::array<uint8_t, 256>, 256> blend_table = make_table();
}  // namespace
const std::array<std::array<uint8_t, 256>, 256>& BlendTable = blend_table;

void surface_init(Surface& s) { s = Surface{}; }
void surface_free(Surface& s) {
  s.dib = Dib{};
  s.premultiplied = 0;
  s.name.clear();
}
void surface_reset(Surface& s) { s = Surface{}; }
void surface_destroy(Surface& s) { s = Surface{}; }
bool surface_create(Surface& s, int width, int height, int bit_count) {
  surface_free(s);
  if (width <= 0 || height <= 0) return false;
  Dib& d = s.dib;
  d.width = width, d.height = height, d.bit_count = bit_count;
  d.stride = platform::stride_for(width, bit_count);
  d.image_size = d.stride * height;
  d.pixels.assign(d.image_size, 0);
  return true;
}
void surface_fill(Surface& s, int left, int top, int right, int bottom, uint32_t c) {
  s.name.clear();
  if (!s.has_picture()) return;
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, s.dib.width), bottom = std::min(bottom, s.dib.height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
      p[0] = (c >> 16) & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = c & 0xFF;
    }
}
void surface_copy(Surface& dst, int x, int y, int cx, int cy, const Surface& src, int sx, int sy) {
  if (!dst.has_picture() || !src.has_picture()) return;
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
      if (dx < 0 || dy < 0 || dx >= dst.dib.width || dy >= dst.dib.height) continue;
      if (px < 0 || py < 0 || px >= src.dib.width || py >= src.dib.height) continue;
      std::memcpy(dst.dib.pixels.data() + row_offset(dst.dib, dy) + 3 * dx,
                  src.dib.pixels.data() + row_offset(src.dib, py) + 3 * px, 3);
    }
}
int cell_width(const Surface& s) {
  int w = s.dib.width / std::max(1, s.cell_count);
  return s.trans_mode == TRANS_ALPHA ? w / 2 : w;
}
int row_offset(const Dib& dib, int y) { return dib.stride * (dib.height - y - 1); }

void draw_surface(Surface& src, Surface& dst, const InclusiveRect* clip, int x, int y) {
  if (!src.has_picture() || !dst.has_picture()) return;
  InclusiveRect c = clip ? *clip : InclusiveRect{0, 0, dst.dib.width - 1, dst.dib.height - 1};
  c.left = std::max(c.left, 0), c.top = std::max(c.top, 0);
  c.right = std::min({c.right, ScreenWidth() - 1, dst.dib.width - 1});
  c.bottom = std::min({c.bottom, ScreenHeight() - 1, dst.dib.height - 1});
  src.cell = std::clamp(src.cell, 0, src.cell_count - 1);
  int w = cell_width(src), h = src.dib.height, col0 = src.cell * (src.dib.width / src.cell_count);
  const auto& T = BlendTable;
  int o = src.opacity < 0 ? -1 : std::min(src.opacity, 255);
  const uint8_t* key = src.dib.pixels.data() + row_offset(src.dib, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int dx = x + i, dy = y + j;
      if (dx < c.left || dx > c.right || dy < c.top || dy > c.bottom) continue;
      const uint8_t* s = src.dib.pixels.data() + row_offset(src.dib, j) + 3 * (col0 + i);
      uint8_t* d = dst.dib.pixels.data() + row_offset(dst.dib, dy) + 3 * dx;
      if (src.trans_mode == TRANS_ALPHA) {
        int m = s[3 * w];
        for (int k = 0; k < 3; ++k)
          d[k] = o < 0 ? T[s[k]][255 - m] + T[m][d[k]]
                       : [&] { int a = T[255 - m][o]; return T[a][s[k]] + T[d[k]][255 - a]; }();
      } else {
        if (src.trans_mode != TRANS_COPY && std::memcmp(s, key, 3) == 0) continue;
        for (int k = 0; k < 3; ++k) d[k] = o < 0 ? s[k] : T[o][s[k]] + T[d[k]][255 - o];
      }
    }
}
void draw_surface_rotated(Surface&, Surface&, int, int, int, int, int) {}
void mark_dirty(int left, int top, int right, int bottom) {
  InclusiveRect& r = screen.DirtyRect;
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
    r = {left, top, right, bottom};
  else
    r = {std::min(r.left, left), std::min(r.top, top), std::max(r.right, right), std::max(r.bottom, bottom)};
  r.left = std::max(r.left, 0), r.top = std::max(r.top, 0);
  r.right = std::min(r.right, ScreenWidth() - 1), r.bottom = std::min(r.bottom, ScreenHeight() - 1);
}
namespace {
const char* parse_tag(Surface& s, const char* p) {
  if (*p != ':') return p;
  ++p;
  if (*p == 'a') s.trans_mode = TRANS_ALPHA;
  if (*p == 'c') s.trans_mode = TRANS_COPY;
  if (*p == 'l') s.trans_mode = TRANS_LEFT_TOP;
  ++p;
  if (*p == '/') {
    s.cell_count = std::max(1, std::atoi(p + 1));
    p = std::strchr(p, ',') + 1;
    s.cell_time = std::atoi(p);
    p = std::strchr(p, ',') + 1;
    s.anim_mode = std::atoi(p);
    if (s.anim_mode == 3) s.cell_time = 0xFFFFFF;
    s.anim_start = platform::now_ms();
  }
  return std::strchr(p, ';') + 1;
}
}  // namespace

void load_image(Surface& s, const std::string& image) {
  if (!s.name.empty() && s.name == image) {
    s.cell = 0;
    return;
  }
  surface_reset(s);
  s.name = image;
  s.trans_mode = TRANS_LEFT_TOP;
  if (image[0] == '*') {
    surface_create(s, 1, 1, 24);
    s.name = image;
    return;
  }
  const char* file = parse_tag(s, image.c_str());
  std::ifstream in(file, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54) return;
  int w, h;
  std::memcpy(&w, &b[18], 4);
  std::memcpy(&h, &b[22], 4);
  std::string name = s.name;
  surface_create(s, w, h, 24);
  s.name = name;
  std::memcpy(s.dib.pixels.data(), &b[54], std::min<size_t>(s.dib.image_size, b.size() - 54));
}
