// Scene composition: background, back sprites, standing images, window, front sprites.
#include <algorithm>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/graphics_hooks.h"
#include "graphics/plugin_host.h"
#include "graphics/scene.h"
#include "graphics/scene_hooks.h"

namespace tavorin {

namespace {

bool is_layer_sprite(const SpriteSlot& s) { return !s.name.empty() && s.name[0] == '*'; }

// The covering tests also need a picture that will really be drawn, else the
// background would be left out under nothing and the old scene would show through.
bool sprite_covers_screen(const SpriteSlot& s) {
  const Surface& p = s.surface;
  // One cell must reach all four screen edges: on a 640-pixel-wide screen, a cell 640 wide at x =
  // -10 ends at 630 and leaves ten columns open, so it does not count.
  return !s.name.empty() && s.visible && p.has_picture() && p.trans_mode == TRANS_COPY &&
         p.opacity == 255 && s.x <= 0 && s.y <= 0 && s.x + cell_width(p) >= ScreenWidth() &&
         s.y + p.dib.height >= ScreenHeight();
}

bool standing_covers_screen(const StandingImage& s) {
  const Surface& p = s.surface;
  return !s.name.empty() && p.has_picture() && p.trans_mode == TRANS_COPY && s.x <= 0 && s.y <= 0 &&
         s.x + cell_width(p) >= ScreenWidth() && s.y + p.dib.height >= ScreenHeight();
}

bool sprites_shown() { return !scene.AllSpritesHidden; }
// Hiding all sprites takes the standing images along unless KeepStandingOnHide is set.
bool standing_shown() { return !scene.AllSpritesHidden || scene.KeepStandingOnHide; }

// Must leave out the same sprites as draw_sprites does: a hidden or skipped sprite that counted as
// cover would leave the old scene visible beneath it.
bool background_hidden(bool skip_low) {
  if (sprites_shown())
    for (int n = 0; n < kSpriteCount; ++n)
      if (!(skip_low && n <= 9) && sprite_covers_screen(scene.Sprites[n])) return true;
  if (standing_shown())
    for (const auto& s : scene.StandingImages)
      if (standing_covers_screen(s)) return true;
  return false;
}

void copy_aliased_background(const InclusiveRect& a) {
  Surface& dst = screen.SceneSurface;
  const Surface& bg = screen.BackgroundSurface;
  const BackgroundAlias& alias = scene.BgAlias;
  // The whole area is blackened first, so whatever the alias window or the picture does not reach
  // stays black. The fill takes exclusive right and bottom edges, hence the + 1 on the inclusive
  // rectangle.
  surface_fill(dst, a.left, a.top, a.right + 1, a.bottom + 1, 0);
  // Only screen pixels inside the alias window and inside the picture are taken.
  int left = std::max({a.left, alias.x, 0}), top = std::max({a.top, alias.y, 0});
  // With alias.x = 100, alias.w = 200 and a picture 150 wide, the last column is min(299, 249) =
  // 249, read from picture column 149.
  int right = std::min({a.right, alias.x + alias.w - 1, alias.x + bg.dib.width - 1});
  int bottom = std::min({a.bottom, alias.y + alias.h - 1, alias.y + bg.dib.height - 1});
  if (right < left || bottom < top) return;
  surface_copy(dst, left, top, right - left + 1, bottom - top + 1, bg, left - alias.x,
               top - alias.y);
}

void draw_background(const InclusiveRect& a) {
  if (!screen.BackgroundSurface.has_picture()) return;
  // An alias x of -1 means no alias: screen and picture coordinates are then the same.
  if (scene.BgAlias.x == -1)
    surface_copy(screen.SceneSurface, a.left, a.top, a.right - a.left + 1, a.bottom - a.top + 1,
                 screen.BackgroundSurface, a.left, a.top);
  else
    copy_aliased_background(a);
}

void draw_sprite(int n, const InclusiveRect& a) {
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty() || !s.visible) return;
  // A name starting with '*' stands for a plug-in layer, which draws itself; the slot's own
  // surface and position are not used.
  if (is_layer_sprite(s)) {
    draw_layer_sprite(layer_of_sprite_name(s.name), a);
    return;
  }
  draw_surface(s.surface, screen.SceneSurface, &a, s.x, s.y);
}

void draw_sprites(int from, int down_to, const InclusiveRect& a, bool skip_low) {
  if (!sprites_shown()) return;
  // Counts downwards, so a lower-numbered sprite lands on top of a higher one.
  for (int n = from; n >= down_to; --n)
    if (!(skip_low && n <= 9)) draw_sprite(n, a);
}

int standing_position_of(char c) {
  switch (c) {
    case 'L':
    case 'l':
      return kStandingLeft;
    case 'C':
    case 'c':
      return kStandingCentre;
    case 'R':
    case 'r':
      return kStandingRight;
    default:
      return -1;
  }
}

void draw_standing(int position, const InclusiveRect& a) {
  StandingImage& s = scene.StandingImages[position];
  if (!s.name.empty()) draw_surface(s.surface, screen.SceneSurface, &a, s.x, s.y);
}

// The first character of HumanOrder is drawn last, so it ends on top.
void draw_standing_images(const InclusiveRect& a) {
  if (!standing_shown()) return;
  const std::string& order = scene.HumanOrder;
  if (order.empty()) {
    for (int p = 0; p < 3; ++p) draw_standing(p, a);
    return;
  }
  // Only the first three characters count. "LCR" draws right, centre, left; a shorter order draws
  // fewer images, and an image whose letter is absent or unknown is not drawn at all.
  for (int i = 2; i >= 0; --i) {
    if (i >= static_cast<int>(order.size())) continue;
    int p = standing_position_of(order[i]);
    if (p >= 0) draw_standing(p, a);
  }
}

// Null means the whole screen. A given rectangle grows by one pixel to the right and below before
// it is clipped, so right = 99 becomes 100. Returns false when nothing of it lies on the screen.
bool area_of(const InclusiveRect* rect, InclusiveRect& a) {
  a = {0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  if (rect) a = {rect->left, rect->top, rect->right + 1, rect->bottom + 1};
  a.left = std::max(a.left, 0);
  a.top = std::max(a.top, 0);
  a.right = std::min(a.right, ScreenWidth() - 1);
  a.bottom = std::min(a.bottom, ScreenHeight() - 1);
  return a.left <= a.right && a.top <= a.bottom;
}

}  // namespace

void compose_scene(const InclusiveRect* rect) {
  note_screen_drawn();
  InclusiveRect a;
  if (!screen.SceneSurface.has_picture() || !area_of(rect, a)) return;
  // Both flags are needed to leave out sprites 0 to 9; the overlays are then left out too.
  bool skip_low = interp.hide_low_sprites && scene.window_erase_composition;
  if (!background_hidden(skip_low)) draw_background(a);
  // HumanZ splits the sprites around the standing images: with 25, sprites from 26 up are drawn
  // behind them and 25 to 0 in front.
  draw_sprites(kSpriteCount - 1, scene.HumanZ + 1, a, skip_low);
  draw_standing_images(a);
  // With WindowBack the filters and the window come before the front sprites, which therefore stay
  // unfiltered and cover the window. Otherwise the filters also take in the front sprites, and the
  // window is drawn last, unfiltered and above the overlays.
  if (scene.WindowBack) {
    apply_scene_filters(a);
    if (scene.WindowInScene) graphics_hooks.compose_text_window(screen.SceneSurface, a);
  }
  draw_sprites(scene.HumanZ, 0, a, skip_low);
  if (!scene.WindowBack) apply_scene_filters(a);
  if (!skip_low) draw_scene_overlays(a);
  if (!scene.WindowBack && scene.WindowInScene)
    graphics_hooks.compose_text_window(screen.SceneSurface, a);
}

}  // namespace tavorin
