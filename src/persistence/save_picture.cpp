// The picture beside each saved game: the screen at the snapshot, scaled by the box
// filter of the screenshot, in a PNG file beside the save.
#include "persistence/save_picture.h"

#include <algorithm>
#include <cstring>

#include "engine/speed_paths.h"
#include "persistence/save_files.h"
#include "persistence/screenshot.h"
#include "persistence/snapshot.h"
#include "platform/platform.h"
#include "platform/png_file.h"

namespace tavorin {

namespace {

constexpr int kPictureWidth = 160;

bool copy_window_picture(Surface& copy) {
  const platform::PixelView window = platform::window_surface();
  if (!window.bits || window.width <= 0 || window.height <= 0) {
    surface_free(copy);
    return false;
  }
  if (!copy.has_picture() || copy.dib.width != window.width || copy.dib.height != window.height)
    if (!surface_create(copy, window.width, window.height, 24)) return false;
  const platform::PixelView rows = copy.view();
  for (int y = 0; y < window.height; ++y)
    std::memcpy(rows.row(y), window.row(y), 3 * static_cast<size_t>(window.width));
  return true;
}

void warn(const std::string& path) {
  platform::write_error_line_utf8("tavorin: warning: the picture of the saved game was not written: " +
                                  path);
}

}  // namespace

PictureSize save_picture_size(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const long long scaled = (static_cast<long long>(kPictureWidth) * height + width / 2) / width;
  return {kPictureWidth, static_cast<int>(std::clamp<long long>(scaled, 1, 16 * kPictureWidth))};
}

void note_screen_at_snapshot() {
  const uint64_t count = platform::window_picture_count();
  if (snapshot.screen_noted && count == snapshot.screen_count && !plain_paths) return;
  snapshot.screen_noted = copy_window_picture(snapshot.screen);
  snapshot.screen_count = count;
}

void write_save_picture(int slot) {
  const std::string path = platform::path_for_writing(save_file_name(slot, "png"));
  const Surface& screen = snapshot.screen;
  Surface small;
  const PictureSize size = save_picture_size(screen.dib.width, screen.dib.height);
  std::string bytes;
  if (snapshot.screen_noted && surface_create(small, size.width, size.height, 24)) {
    scale_area_average(screen, screen.dib.width, screen.dib.height, small);
    bytes = platform::png_file(small.view());
  }
  if (!bytes.empty() && platform::write_file_atomic(path, bytes)) return;
  platform::remove_file(path);
  warn(path);
}

std::string save_picture_path(int slot) {
  auto path = platform::resolve_path(save_file_name(slot, "png"));
  return path && platform::regular_file_facts(*path) ? *path : std::string();
}

}  // namespace tavorin
