// The main window's shared state and the WindowSurface it shows.
#include <algorithm>
#include <cstring>

#include "platform/common/backend.h"
#include "platform/common/gamepad_map.h"
#include "platform/common/movie_overlay.h"
#include "platform/common/window_state.h"

namespace tavorin {

namespace platform {

WindowState window;

namespace {

// The picture kept by keep_window_picture: the WindowSurface itself until anything may
// change that, which first copies it here. A repaint knows its rows and copies only
// those (row_kept marks them), each before its first change; the others are copied
// when the picture is asked for or anything else may change the window.
struct KeptPicture {
  bool noted = false;
  bool copied = false;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> row_kept;  // while some rows only are in `pixels`: 1 for those
  int width = 0, height = 0, stride = 0;
};
KeptPicture kept;

void keep_row(int y) {
  const PixelView w{window.surface.data(), window.width, window.height, window.stride};
  const size_t at = static_cast<size_t>(w.row(y) - w.bits);
  std::memcpy(kept.pixels.data() + at, w.row(y), static_cast<size_t>(window.stride));
  kept.row_kept[y] = 1;
}

void copy_kept_picture() {
  if (!kept.noted || kept.copied) return;
  if (kept.row_kept.empty()) {
    kept.pixels = window.surface;
  } else {
    for (int y = 0; y < window.height; ++y)
      if (!kept.row_kept[y]) keep_row(y);
    kept.row_kept.clear();
  }
  kept.width = window.width;
  kept.height = window.height;
  kept.stride = window.stride;
  kept.copied = true;
}

// Rows top … bottom − 1 of the window picture are about to change.
void keep_rows(int top, int bottom) {
  if (!kept.noted || kept.copied) return;
  if (kept.row_kept.empty()) {
    kept.pixels.resize(window.surface.size());
    kept.row_kept.assign(static_cast<size_t>(window.height), 0);
  }
  for (int y = std::max(top, 0); y < std::min(bottom, window.height); ++y)
    if (!kept.row_kept[y]) keep_row(y);
}

}  // namespace

void keep_window_picture(bool copy_now) {
  kept.noted = true;
  kept.copied = false;
  kept.row_kept.clear();
  if (copy_now) copy_kept_picture();
}

PixelView kept_window_picture() {
  if (!kept.noted) return {};
  if (!kept.copied && kept.row_kept.empty()) return window_surface_as_it_is();
  copy_kept_picture();
  if (kept.pixels.empty()) return {};
  return PixelView{kept.pixels.data(), kept.width, kept.height, kept.stride};
}

void reset_window_surface() {
  copy_kept_picture();
  window.stride = stride_for(window.width, 24);
  window.surface.assign(static_cast<size_t>(window.stride) * window.height, 0);
}

bool create_window(int width, int height, std::string& error) {
  copy_kept_picture();
  std::string title = window.title;  // a title and a scale set before the window stay
  int scale = window.scale;
  window = WindowState{};
  window.title = title;
  window.scale = scale;
  window.width = std::max(1, width);
  window.height = std::max(1, height);
  reset_window_surface();
  if (!backend().create_window(error)) return false;
  window.exists = true;
  load_pad_mapping();  // the game's folder is known by now
  return true;
}

void destroy_window() {
  if (!window.exists) return;
  backend().destroy_window();
  window.exists = false;
  window.visible = false;
}

bool window_exists() { return window.exists; }

void set_client_size(int width, int height) {
  window.width = std::max(1, width);
  window.height = std::max(1, height);
  reset_window_surface();
  if (window.exists) backend().client_size_changed();
}

void set_window_title(const std::string& sjis_title) {
  window.title = sjis_title;
  if (window.exists) backend().title_changed();
}

std::string window_title() { return window.title; }

void show_window(bool visible) {
  if (!window.exists || window.visible == visible) return;
  window.visible = visible;
  backend().visibility_changed();
  if (visible) invalidate_window();
}

bool window_visible() { return window.visible; }

void minimize_window() {
  if (window.exists) backend().minimize();
}

void set_fullscreen(bool on) {
  if (window.fullscreen == on) return;
  window.fullscreen = on;
  if (window.exists) backend().fullscreen_changed();
}

bool is_fullscreen() { return window.fullscreen; }

void set_window_scale(int scale) {
  if (scale != kScaleToFit && (scale < 1 || scale > 3)) return;
  if (window.scale == scale) return;
  window.scale = scale;
  if (window.exists) backend().scale_changed();
}

int window_scale() { return window.scale; }

int desktop_scale() { return backend().desktop_scale(); }

PixelView window_surface_as_it_is() {
  if (window.surface.empty()) return {};
  return PixelView{window.surface.data(), window.width, window.height, window.stride};
}

// Whoever asks for the picture may change it: a kept picture is copied first.
PixelView window_surface() {
  copy_kept_picture();
  if (window.surface.empty()) return {};
  return PixelView{window.surface.data(), window.width, window.height, window.stride};
}

void repaint_from(const PixelView& display, const Rect& area) {
  PixelView target = window_surface_as_it_is();
  if (!display.bits || !target.bits) return;
  int left = std::max({area.left, 0}), top = std::max({area.top, 0});
  int right = std::min({area.right, display.width, target.width});
  int bottom = std::min({area.bottom, display.height, target.height});
  if (left >= right || top >= bottom) return;
  keep_rows(top, bottom);
  for (int y = top; y < bottom; ++y)
    std::memcpy(target.row(y) + left * 3, display.row(y) + left * 3,
                static_cast<size_t>(right - left) * 3);
  Rect copied{left, top, right, bottom};
  // A movie's picture stays on top, as a child window would.
  draw_movie_over(copied);
  present_window(&copied);
}

namespace {
void (*present_observer)(const Rect&) = nullptr;
}  // namespace

void set_present_observer(void (*observer)(const Rect& area)) { present_observer = observer; }

void present_window(const Rect* area) {
  if (!window.exists) return;
  Rect whole{0, 0, window.width, window.height};
  Rect r = area ? *area : whole;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, window.width);
  r.bottom = std::min(r.bottom, window.height);
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (present_observer) present_observer(r);
  backend().present(r);
}

int screen_colour_depth() { return backend().colour_depth(); }

void set_standard_cursor() { backend().set_cursor(nullptr, 0, 0, 0); }

void set_picture_cursor(const CursorFrame* frames, int frame_count, int hotspot_x, int hotspot_y) {
  if (!frames || frame_count <= 0) return set_standard_cursor();
  backend().set_cursor(frames, frame_count, hotspot_x, hotspot_y);
}

void take_dump() { backend().take_dump(); }

}  // namespace platform

}  // namespace tavorin
