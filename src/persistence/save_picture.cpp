// Pictures beside the saves, as BMP files.
#include "persistence/save_picture.h"

#include <string_view>

#include "graphics/surface.h"
#include "platform/bmp_file.h"
#include "platform/files.h"

namespace tavorin {

std::string picture_bmp(const Surface& picture) {
  const Dib& dib = picture.dib;
  platform::BmpLayout layout;
  layout.width = dib.width;
  layout.height = dib.height;
  layout.bits_per_pixel = dib.bit_count;
  layout.optional = platform::kNoOptionalFields;
  std::string_view palette;
  if (dib.bit_count <= 8)
    palette = {reinterpret_cast<const char*>(dib.palette.data()), dib.palette.size()};
  std::string_view rows(reinterpret_cast<const char*>(dib.pixels.data()), dib.pixels.size());
  return platform::bmp_file(layout, palette, rows);
}

bool write_picture_file(const std::string& path, const Surface& picture) {
  if (!picture.has_picture()) return false;
  return platform::write_file_atomic(path, picture_bmp(picture));
}

}  // namespace tavorin
