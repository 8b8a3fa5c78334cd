// The screen-sized surfaces, made at the start of every engine pass and cleared at every
// run reset.
#include "engine/program.h"
#include "graphics/surface.h"

namespace tavorin {

ScreenSurfaces screen;

namespace {

constexpr int kGlyphSurfaceSide = 128;

Surface* screen_sized[] = {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface,
                           &screen.WorkSurface, &screen.TextLayerSurface};

}  // namespace

void create_screen_surfaces() {
  for (Surface* s : screen_sized) surface_create(*s, ScreenWidth(), ScreenHeight(), 24);
  surface_create(screen.GlyphSurface, kGlyphSurfaceSide, kGlyphSurfaceSide, 24);
  screen.TextCoverage.assign(static_cast<size_t>(ScreenWidth()) * ScreenHeight(), 0);
  screen.TextWritten.clear();
  screen.DirtyRect = {};
  note_screen_drawn();
}

void clear_screen_surfaces() {
  for (Surface* s : screen_sized) surface_fill(*s, 0, 0, s->dib.width, s->dib.height, 0);
  std::fill(screen.TextCoverage.begin(), screen.TextCoverage.end(), 0);
  screen.TextWritten.clear();
  screen.DirtyRect = {};
}

}  // namespace tavorin
