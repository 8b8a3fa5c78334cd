// The exports through which plug-ins read and draw pictures.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/program.h"
#include "graphics/direct_drawing.h"
#include "graphics/effects/effect_frame.h"
#include "graphics/image_loader.h"
#include "graphics/plugin_boundary.h"
#include "graphics/scene.h"
#include "tavorin/plugin_exports.h"

namespace tavorin {

namespace {

// The pixel copies AllocDIB has handed out and FreeDIB has not yet taken back.
std::unordered_set<uint8_t*> live_copies;

// Plug-ins pass arbitrary numbers and scene.Sprites is indexed without a check, so every export
// here that takes a sprite number asks this first. Valid numbers are 0 to 999.
bool is_sprite(int32_t n) { return n >= 0 && n < kSpriteCount; }

// A whole picture copied to (0, 0) of the surface or window a handle names.
int32_t copy_whole_picture(TavoSurface destination, const Surface& picture) {
  if (!picture.has_picture()) return 0;
  // Engine surfaces are tried first; the window's handle gives null here and is recognised below.
  // Any other handle gives 0 with nothing drawn.
  if (Surface* target = surface_of_handle(destination)) {
    surface_copy(*target, 0, 0, picture.dib.width, picture.dib.height, picture, 0, 0);
    return 1;
  }
  if (!is_window_handle(destination)) return 0;
  // `copy` lives at function level, not in the branch, because `source` may point to it until the
  // window copy is done.
  const Surface* source = &picture;
  Surface copy;  // palette pictures go to the window through a 24-bit copy
  if (picture.dib.bit_count != 24) {
    if (!surface_create(copy, picture.dib.width, picture.dib.height, 24)) return 0;
    surface_copy(copy, 0, 0, picture.dib.width, picture.dib.height, picture, 0, 0);
    source = &copy;
  }
  copy_to_window(*source, 0, 0, source->dib.width, source->dib.height);
  show_window_frame();
  return 1;
}

// Narrows a 64-bit sum to int by stopping at the limits instead of wrapping round.
int clamp_to_int(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

extern "C" {

// The record is cleared before the load, so a failed or throwing load leaves null bits for the
// plug-in to test. If an earlier error is already pending, the body does not run and the record
// keeps its old contents.
TAV_ENGINE_EXPORT void AllocDIB(TavoDibRecord* dib, const char* image) {
  export_call([&] {
    if (!dib) return;
    *dib = TavoDibRecord{0, 0, 0, nullptr};
    if (!image) return;
    Surface picture;
    load_image(picture, image);
    if (!picture.has_picture()) return;
    // The pixels need a block of their own, since `picture` is destroyed on return. It comes from
    // malloc to match the free in FreeDIB, and the plug-in holds it until then.
    auto* bits = static_cast<uint8_t*>(std::malloc(picture.dib.pixels.size()));
    if (!bits) return;
    std::memcpy(bits, picture.dib.pixels.data(), picture.dib.pixels.size());
    live_copies.insert(bits);
    *dib = TavoDibRecord{picture.dib.width, picture.dib.height, picture.dib.palette_entries, bits};
  });
}

TAV_ENGINE_EXPORT void FreeDIB(TavoDibRecord* dib) {
  export_call([&] {
    // Only pointers still in live_copies are freed. A null, a foreign block or a second record
    // holding bits already released erases nothing and is ignored.
    if (!dib || !live_copies.erase(dib->bits)) return;
    std::free(dib->bits);
    *dib = TavoDibRecord{0, 0, 0, nullptr};
  });
}

TAV_ENGINE_EXPORT int32_t BltBGTo(TavoSurface destination) {
  return export_call(0, [&] { return copy_whole_picture(destination, screen.BackgroundSurface); });
}

// A number out of range gives 0, the same result as a sprite without a picture.
TAV_ENGINE_EXPORT int32_t BltSpriteTo(TavoSurface destination, int32_t sprite) {
  return export_call(0, [&] {
    return is_sprite(sprite) ? copy_whole_picture(destination, scene.Sprites[sprite].surface) : 0;
  });
}

// Gives 1 after drawing; 0 means that drawing threw or that an earlier error is still pending.
TAV_ENGINE_EXPORT int32_t DrawBG(void) {
  return export_call(0, [] {
    display_draw_background();
    return 1;
  });
}

TAV_ENGINE_EXPORT void DrawBG2(int32_t cx, int32_t cy, int32_t xscale, int32_t yscale,
                               int32_t angle) {
  export_call([&] { display_draw_background_rotated(cx, cy, xscale, yscale, angle); });
}

TAV_ENGINE_EXPORT int32_t DrawClear(void) {
  return export_call(0, [] {
    display_fill(0, 0, 0);
    return 1;
  });
}

TAV_ENGINE_EXPORT int32_t DrawFill(int32_t red, int32_t green, int32_t blue) {
  return export_call(0, [&] {
    display_fill(red, green, blue);
    return 1;
  });
}

TAV_ENGINE_EXPORT void DrawSP(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y) {
  export_call([&] {
    if (is_sprite(sprite)) display_draw_sprite(sprite, cell, alpha, x, y);
  });
}

TAV_ENGINE_EXPORT void DrawSP2(int32_t sprite, int32_t cell, int32_t alpha, int32_t cx, int32_t cy,
                               int32_t xscale, int32_t yscale, int32_t angle) {
  export_call([&] {
    if (is_sprite(sprite))
      display_draw_sprite_rotated(sprite, cell, alpha, cx, cy, xscale, yscale, angle, false);
  });
}

// Each output pointer may be null on its own. For a number out of range none is written, so the
// caller's values stay as they were.
TAV_ENGINE_EXPORT void GetSpriteData(int32_t sprite, int32_t* cell_width_out, int32_t* height,
                                     int32_t* cell_count) {
  export_call([&] {
    if (!is_sprite(sprite)) return;
    const Surface& s = scene.Sprites[sprite].surface;
    if (cell_width_out) *cell_width_out = cell_width(s);
    if (height) *height = s.dib.height;
    if (cell_count) *cell_count = s.cell_count;
  });
}

TAV_ENGINE_EXPORT void RenderSprite(int32_t sprite, int32_t cell, int32_t x, int32_t y,
                                    int32_t alpha) {
  export_call([&] {
    if (!is_sprite(sprite)) return;
    Surface& s = scene.Sprites[sprite].surface;
    // Cell and opacity are stored in the sprite itself and stay changed after the call.
    s.cell = cell;
    s.opacity = alpha;
    // The far edges are added in 64 bits: x = 2147483600 with a cell 100 wide would pass INT_MAX,
    // so the edge stops at 2147483647.
    const InclusiveRect clip{x, y, clamp_to_int(static_cast<long long>(x) + cell_width(s)),
                             clamp_to_int(static_cast<long long>(y) + s.dib.height)};
    // Draws into SceneSurface, not onto the display surface or the window.
    draw_surface(s, screen.SceneSurface, &clip, x, y);
  });
}

}  // extern "C"
