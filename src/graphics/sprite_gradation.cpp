// sp_rgb_gradation: the key-coloured pixels of a sprite recoloured by a vertical
// gradient, their mask set to one value.
#include <algorithm>
#include <cstdint>

#include "engine/commands.h"
#include "engine/readers.h"
#include "graphics/graphics_hooks.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"

namespace tavorin {

namespace {

struct Gradation {
  int from[3], to[3];  // red, green, blue at the first and the last key row
  int key[3];
  int mask;
};

bool is_key(const uint8_t* p, const Gradation& g) {
  return p[2] == g.key[0] && p[1] == g.key[1] && p[0] == g.key[2];
}

bool row_has_key(const Surface& s, int y, int width, const Gradation& g) {
  const uint8_t* row = s.dib.pixels.data() + row_offset(s.dib, y);
  for (int x = 0; x < width; ++x)
    if (is_key(row + 3 * x, g)) return true;
  return false;
}

// A key colour found in one row only (a span of 0) gives that row the first colour.
uint8_t blend(int from, int to, long long span, long long k) {
  if (span == 0) return static_cast<uint8_t>(from);
  return static_cast<uint8_t>((from * (span - k) + to * k) / span);
}

void recolour(Surface& s, const Gradation& g) {
  if (!s.has_picture() || s.dib.bit_count != 24) return;
  const int width = cell_width(s), height = s.dib.height;
  int first = -1, last = -1;
  for (int y = 0; y < height; ++y)
    if (row_has_key(s, y, width, g)) {
      if (first < 0) first = y;
      last = y;
    }
  if (first < 0) return;
  const long long span = last - first;
  // The mask half is only there in an alpha picture.
  const bool has_mask = s.trans_mode == TRANS_ALPHA;
  for (int y = first; y <= last; ++y) {
    uint8_t* row = s.dib.pixels.data() + row_offset(s.dib, y);
    for (int x = 0; x < width; ++x) {
      uint8_t* p = row + 3 * x;
      if (!is_key(p, g)) continue;
      const long long k = y - first;
      p[2] = blend(g.from[0], g.to[0], span, k);
      p[1] = blend(g.from[1], g.to[1], span, k);
      p[0] = blend(g.from[2], g.to[2], span, k);
      if (has_mask && x + width < s.dib.width)
        std::fill_n(row + 3 * (x + width), 3, static_cast<uint8_t>(g.mask));
    }
  }
}

void cmd_sp_rgb_gradation() {
  int n = read_int_expr();
  Gradation g;
  int* fields[10] = {&g.from[0], &g.from[1], &g.from[2], &g.to[0],  &g.to[1],
                     &g.to[2],   &g.key[0],  &g.key[1],  &g.key[2], &g.mask};
  for (int* f : fields) {
    expect_comma();
    *f = read_int_expr();
  }
  if (n == -1) {
    if (Surface* frame = graphics_hooks.window_frame_image()) recolour(*frame, g);
    mark_whole_screen_dirty();
    return;
  }
  check_sprite_number(n);
  recolour(scene.Sprites[n].surface, g);
  mark_sprite_dirty(n);
}

}  // namespace

void register_gradation_command() {
  register_commands({{"sp_rgb_gradation", cmd_sp_rgb_gradation}});
}

}  // namespace tavorin
