// Surfaces: device-independent pictures (resource/dib.h) with how they are drawn, the
// screen-sized surfaces, the blend table, the dirty rectangle, and the two compositors.
// A surface without a picture (an empty `pixels`) is nothing to draw for every
// compositor, copy and effect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "resource/dib.h"
#include "tavorin/plugin_picture.h"

namespace tavorin {

enum TransMode : int {
  TRANS_LEFT_TOP = 0,
  TRANS_ALPHA = 1,
  TRANS_COLOR = 2,
  TRANS_COPY = 3,
  TRANS_RIGHT_TOP = 4,
};

struct Surface {
  std::string name;  // the image string last loaded; "" = no picture
  uint32_t anim_start = 0;
  int cell_step = 1;
  int key_red = 0, key_green = 0, key_blue = 0;
  int key_index = 0;
  Dib dib;
  bool premultiplied = false;
  int trans_mode = TRANS_COPY;
  int opacity = -1;
  int cell = 0;
  int cell_count = 1;
  int cell_time = 0;
  std::vector<int> cell_times;
  int anim_mode = 0;

  bool has_picture() const { return !dib.pixels.empty(); }
  platform::PixelView view() { return {dib.pixels.data(), dib.width, dib.height, dib.stride}; }
};

// Inclusive rectangle, as the scene keeps it ("all four 0" = empty for DirtyRect).
struct InclusiveRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The bounds of what was written somewhere, grown one rectangle at a time.
struct WrittenBounds {
  bool any = false;
  InclusiveRect r;  // inclusive; meaningful when `any`
  void add(int left, int top, int right, int bottom) {
    if (left > right || top > bottom) return;
    if (!any) {
      r = {left, top, right, bottom};
      any = true;
      return;
    }
    r = {left < r.left ? left : r.left, top < r.top ? top : r.top,
         right > r.right ? right : r.right, bottom > r.bottom ? bottom : r.bottom};
  }
  void clear() { any = false; }
};

struct ScreenSurfaces {
  Surface DisplaySurface;
  Surface SceneSurface;
  Surface BackgroundSurface;
  Surface WorkSurface;
  Surface TextLayerSurface;
  std::vector<uint8_t> TextCoverage;  // one byte a screen pixel, bottom-up, no padding
  Surface GlyphSurface;
  InclusiveRect DirtyRect;
  // Outside these bounds TextLayerSurface and TextCoverage are all zero: every writer of
  // either widens them (a writer of unknown extent takes the whole screen), so that a
  // page clear need only clear inside them.
  WrittenBounds TextWritten;
  // The bounds of drawing into DisplaySurface that screen_drawn_count leaves out: the
  // printer's glyphs and the click cursor. A keeper of a record of the screen empties
  // them when it takes its record.
  WrittenBounds DisplayDrawn;
};
extern ScreenSurfaces screen;

// BlendTable[i][j] = floor(i × j / 255).
extern const std::array<std::array<uint8_t, 256>, 256>& BlendTable;

void surface_init(Surface& s);
void surface_free(Surface& s);
void surface_reset(Surface& s);
void surface_destroy(Surface& s);
// Creates a zero-filled picture (bit counts 1, 4, 8, 16, 24, 32). False when the size
// is ≤ 0 or beyond the picture cap (each side ≤ 16384, at most 256 MiB), or when the
// picture budget has no room for it.
bool surface_create(Surface& s, int width, int height, int bit_count);
// Right and bottom exclusive; colour as 0x00BBGGRR. Empties `name`.
void surface_fill(Surface& s, int left, int top, int right, int bottom, uint32_t colorref);
// A rectangle copy with BitBlt rules: clipped to both surfaces; 1-, 4- and 8-bit sources
// go through their palette into a 24-bit destination.
void surface_copy(Surface& dst, int x, int y, int cx, int cy, const Surface& src, int sx, int sy);
int cell_width(const Surface& s);

void draw_surface(Surface& source, Surface& destination, const InclusiveRect* clip, int x, int y);
// draw_surface without a clip into DisplaySurface, for a picture whose caller puts back
// what it covered: not counted by screen_drawn_count, its area widens DisplayDrawn.
void draw_surface_on_display_uncounted(Surface& source, int x, int y);
// Whether draw_surface leaves the destination untouched at pixel (x, y) of the current
// cell (from its top-left corner): a key pixel, a fully transparent alpha pixel, or a
// point outside the cell or the picture. Opacity is not looked at.
bool cell_pixel_transparent(const Surface& s, int x, int y);
void draw_surface_rotated(Surface& source, Surface& destination, int cx, int cy, int xscale,
                          int yscale, int angle);
void mark_dirty(int left, int top, int right, int bottom);
// How many times mark_dirty has run. Every change of the scene that is to show on screen
// is marked, so a cache of the scene's state that compares this count stays current.
uint32_t dirty_mark_count();

// How many times anything was drawn into a picture through the drawing operations
// (fills, copies, the compositors), composed, shown by an effect, loaded, handed to a
// plug-in, or drawn straight into the screen pictures or the window picture. The text
// printer's glyphs and the click cursor are left out: they keep DisplayDrawn. A record
// of what the screen shows stays current while this count and dirty_mark_count are
// unchanged.
uint32_t screen_drawn_count();
void note_screen_drawn();

// The handle a plug-in gets in place of a device context: it names an engine surface
// (plugin_boundary.h tells a handle given back from any other value).
TavoSurface surface_handle(Surface& s);

// Creates the screen-sized surfaces at ScreenWidth × ScreenHeight (start of every engine
// pass) and fills them black (run reset).
void create_screen_surfaces();
void clear_screen_surfaces();

}  // namespace tavorin
