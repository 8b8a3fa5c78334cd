// Fuzz target: the BMP reader on any bytes, then a draw of whatever it loaded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/image_decoders.h"
#include "graphics/surface.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Surface picture;
  if (!read_bmp(std::string_view(reinterpret_cast<const char*>(data), size), picture)) return 0;
  Surface screen_part;
  surface_create(screen_part, 64, 64, 24);
  picture.trans_mode = size % 5;
  draw_surface(picture, screen_part, nullptr, -3, -3);
  draw_surface_rotated(picture, screen_part, 32, 32, 150, 50, static_cast<int>(size % 360));
  surface_copy(screen_part, -1, -1, 70, 70, picture, 0, 0);
  return 0;
}

}  // namespace tavorin
