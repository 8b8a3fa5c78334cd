// The page clear's refresh. After one page clear has composed the window area and shown
// it, SceneSurface holds the scene without text there, and DisplaySurface and the window
// picture equal it except within DisplayDrawn (the printer's text, the click cursor). While no
// scene change was marked and nothing else drew into the screen pictures (screen_drawn_count), the
// next page clear would compose the very same pixels again: it need only show the part the text was
// drawn on. The plain path composes and shows the whole window area every time.
#include "text/page_refresh.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/speed_paths.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "graphics/screen_effects.h"
#include "graphics/surface.h"
#include "platform/media.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// What the composition of the window area depends on besides the marked scene state.
struct WindowState {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0, textmode = 0;
  int screen_width = 0, screen_height = 0;
  bool in_scene = false, back = false;
  std::string image_name;
  const uint8_t* image_pixels = nullptr;
  const uint8_t* scene_pixels = nullptr;
  const uint8_t* display_pixels = nullptr;
  bool operator==(const WindowState&) const = default;
};

struct RefreshRecord {
  bool valid = false;
  uint32_t marks = 0, drawn = 0;
  WindowState window;
};
RefreshRecord record;

WindowState window_state() {
  const TextWindow& w = text_window;
  return {w.win_x1,
          w.win_y1,
          w.win_x2,
          w.win_y2,
          w.win_color,
          w.textmode,
          ScreenWidth(),
          ScreenHeight(),
          scene.WindowInScene,
          scene.WindowBack,
          w.win_image.name,
          w.win_image.dib.pixels.data(),
          screen.SceneSurface.dib.pixels.data(),
          screen.DisplaySurface.dib.pixels.data()};
}

// Layer plug-ins draw what they like at each composition, the window-erase composition
// leaves pictures out, the bars and numbers go without a mark (barclear, prnumclear),
// and a movie draws its frames into the window picture: with any of them the screen is
// not known to repeat itself.
bool composition_repeats() {
  if (interp.hide_low_sprites && scene.window_erase_composition) return false;
  if (platform::movie_open()) return false;
  for (const auto* table : {&screen_effects.Bars, &screen_effects.Numbers})
    for (const ScreenOverlay& o : *table)
      if (o.in_use()) return false;
  for (const SpriteSlot& s : scene.Sprites)
    if (!s.name.empty() && s.name[0] == '*') return false;
  return true;
}

bool intersect(const InclusiveRect& a, const InclusiveRect& b, InclusiveRect& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return out.left <= out.right && out.top <= out.bottom;
}

// The part of the effect area (the window rectangle widened by 1, on the screen) that
// text was drawn on; at least one pixel of the area, so that the effect runs as it would.
bool text_part_of(const InclusiveRect& area, InclusiveRect& part) {
  InclusiveRect shown;
  if (!intersect(area, {0, 0, ScreenWidth() - 1, ScreenHeight() - 1}, shown)) return false;
  if (screen.DisplayDrawn.any && intersect(shown, screen.DisplayDrawn.r, part)) return true;
  part = {shown.left, shown.top, shown.left, shown.top};
  return true;
}

}  // namespace

void clear_text_layers() {
  Dib& layer = screen.TextLayerSurface.dib;
  std::vector<uint8_t>& coverage = screen.TextCoverage;
  const int sw = ScreenWidth(), sh = ScreenHeight();
  const bool bounded = !plain_paths && layer.width >= sw && layer.height >= sh &&
                       coverage.size() >= static_cast<size_t>(sw) * sh;
  if (!bounded) {
    std::fill(layer.pixels.begin(), layer.pixels.end(), 0);
    std::fill(coverage.begin(), coverage.end(), 0);
  } else if (screen.TextWritten.any) {
    InclusiveRect r;
    if (intersect(screen.TextWritten.r, {0, 0, sw - 1, sh - 1}, r)) {
      const size_t columns = static_cast<size_t>(r.right - r.left + 1);
      for (int y = r.top; y <= r.bottom; ++y) {
        std::memset(layer.pixels.data() + row_offset(layer, y) + 3 * r.left, 0, 3 * columns);
        std::memset(coverage.data() + static_cast<size_t>(sh - 1 - y) * sw + r.left, 0, columns);
      }
    }
  }
  screen.TextWritten.clear();
}

void refresh_window_without_text() {
  const WindowState now = window_state();
  const InclusiveRect area = window_rect(1);
  InclusiveRect part;
  const bool repeats = composition_repeats();
  if (!plain_paths && repeats && record.valid && record.marks == dirty_mark_count() &&
      record.drawn == screen_drawn_count() && record.window == now && text_part_of(area, part))
    run_effect(1, 0, std::string(), &part);
  else
    refresh_with_instant_effect(area);
  record.valid = !plain_paths && repeats;
  record.marks = dirty_mark_count();
  record.drawn = screen_drawn_count();
  record.window = now;
  screen.DisplayDrawn.clear();
}

}  // namespace tavorin
