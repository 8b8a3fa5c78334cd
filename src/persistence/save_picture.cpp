// The picture beside each saved game: the screen at the snapshot, scaled by the box
// filter of the screenshot, in a PNG file beside the save.
#include "persistence/save_picture.h"

#include <algorithm>

#include "engine/speed_paths.h"
#include "graphics/surface.h"
#include "persistence/save_files.h"
#include "persistence/screenshot.h"
#include "persistence/snapshot.h"
#include "platform/platform.h"
#include "platform/png_file.h"

namespace tavorin {

namespace {

constexpr int kPictureWidth = 160;

// The small picture's file; empty when there is no screen to show or it cannot be made.
std::string picture_file() {
  const platform::PixelView screen = platform::kept_window_picture();
  const PictureSize size = save_picture_size(screen.width, screen.height);
  Surface small;
  if (!screen.bits || !surface_create(small, size.width, size.height, 24)) return {};
  scale_area_average(screen, screen.width, screen.height, small);
  return platform::png_file(small.view());
}

}  // namespace

PictureSize save_picture_size(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const long long scaled = (static_cast<long long>(kPictureWidth) * height + width / 2) / width;
  return {kPictureWidth, static_cast<int>(std::clamp<long long>(scaled, 1, 16 * kPictureWidth))};
}

// The plain path copies the picture at once; the kept one is copied only before the
// window changes.
void note_screen_at_snapshot() {
  platform::keep_window_picture(plain_paths);
  snapshot.screen_kept = true;
}

void write_save_picture(int slot) {
  const std::string path = platform::path_for_writing(save_file_name(slot, "png"));
  // Without a window there is no screen to show (tests of the engine alone).
  if (!snapshot.screen_kept || !platform::kept_window_picture().bits) {
    platform::remove_file(path);
    return;
  }
  const std::string bytes = picture_file();
  if (!bytes.empty() && platform::write_file_atomic(path, bytes)) return;
  platform::remove_file(path);
  platform::write_error_line_utf8(
      "tavorin: warning: the picture of the saved game was not written: " + path);
}

std::string save_picture_path(int slot) {
  auto path = platform::resolve_path(save_file_name(slot, "png"));
  return path && platform::regular_file_facts(*path) ? *path : std::string();
}

}  // namespace tavorin
