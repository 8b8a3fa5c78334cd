// The background: a colour or a picture, centred on black when it is not screen-sized.
#include "engine/program.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"

namespace tavorin {

namespace {

// Swaps the red and blue bytes and drops the top one: 0x112233 becomes 0x332211.
uint32_t colorref_of(uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void remove_standing_images() {
  for (auto& s : scene.StandingImages) {
    s.name.clear();
    surface_free(s.surface);
  }
}

// One beyond the screen on the right and bottom, as bg has always marked it.
void background_changed() {
  // Both setters end here, so a new background takes down the standing images and marks the whole
  // screen for redrawing.
  remove_standing_images();
  screen.DirtyRect = {0, 0, ScreenWidth(), ScreenHeight()};
}

// The picture goes through the work surface, because creating `bg` anew at screen size replaces
// the pixels it holds. This overwrites whatever the work surface held.
void centre_on_black(Surface& bg) {
  int w = cell_width(bg), h = bg.dib.height;
  Surface& work = screen.WorkSurface;
  surface_fill(work, 0, 0, ScreenWidth(), ScreenHeight(), 0);
  // A 320 by 240 picture on a 640 by 480 screen lands at 160, 120. A picture 800 wide starts at
  // -80, so its middle still meets the middle of the screen.
  surface_copy(work, ScreenWidth() / 2 - w / 2, ScreenHeight() / 2 - h / 2, w, h, bg, 0, 0);
  surface_create(bg, ScreenWidth(), ScreenHeight(), 24);
  surface_copy(bg, 0, 0, ScreenWidth(), ScreenHeight(), work, 0, 0);
}

}  // namespace

void create_background_surface() {
  // An x of -1 means that no alias is set, and the surface then takes the screen's size.
  bool aliased = scene.BgAlias.x != -1;
  surface_create(screen.BackgroundSurface, aliased ? scene.BgAlias.w : ScreenWidth(),
                 aliased ? scene.BgAlias.h : ScreenHeight(), 24);
}

void set_background_colour(const std::string& name, uint32_t rgb) {
  Surface& bg = screen.BackgroundSurface;
  // Must come before the fill, which takes its width and height from the new surface.
  create_background_surface();
  scene.BackgroundName = name;
  surface_fill(bg, 0, 0, bg.dib.width, bg.dib.height, colorref_of(rgb));
  background_changed();
}

void set_background_image(const std::string& image) {
  Surface& bg = screen.BackgroundSurface;
  scene.BackgroundName = image;
  load_image(bg, image);
  bg.trans_mode = TRANS_COPY;
  // A picture that differs in either direction is centred, so the background is always
  // screen-sized afterwards.
  if (cell_width(bg) != ScreenWidth() || bg.dib.height != ScreenHeight()) centre_on_black(bg);
  background_changed();
}

}  // namespace tavorin
