// The JPEG reader: the platform decodes the data into a 24-bit surface made for it.
#include "graphics/image_decoders.h"
#include "graphics/surface.h"
#include "platform/display.h"

namespace tavorin {

namespace {

bool decode(std::string_view bytes, Surface& target) {
  bool refused = false;
  bool decoded = platform::decode_jpeg(bytes, [&](int width, int height) {
    if (surface_create(target, width, height, 24)) return target.view();
    refused = true;  // the size is beyond the picture cap: surface_create left no picture
    return platform::PixelView{};
  });
  // Data that cannot be read leaves no picture, and nothing half decoded.
  if (!decoded && !refused) target.dib = Dib{};
  return decoded;
}

}  // namespace

bool read_jpeg(std::string_view bytes, Surface& target) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return read_bmp(bytes, target);
  if (bytes.empty()) return false;
  return decode(bytes, target);
}

}  // namespace tavorin
