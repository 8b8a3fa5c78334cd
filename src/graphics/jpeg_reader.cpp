// The system picture reader: JPEG, GIF (its first frame) and BMP data, whatever the
// extension; the platform decodes the data into a 24-bit surface made for it.
#include "graphics/image_decoders.h"
#include "graphics/surface.h"
#include "platform/display.h"

namespace tavorin {

namespace {

bool decode(std::string_view bytes, Surface& target, bool gif) {
  auto fits = [](int width, int height) { return dib_fits(width, height, 24); };
  auto room = [&](int width, int height) {
    if (surface_create(target, width, height, 24)) return target.view();
    return platform::PixelView{};
  };
  // A picture refused for its size, or data that cannot be read, leaves no picture,
  // and nothing half decoded.
  if (gif ? platform::decode_gif(bytes, fits, room) : platform::decode_jpeg(bytes, fits, room))
    return true;
  target.dib = Dib{};
  return false;
}

}  // namespace

bool read_jpeg(std::string_view bytes, Surface& target) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return read_bmp(bytes, target);
  if (bytes.empty()) return false;
  return decode(bytes, target, bytes.substr(0, 4) == "GIF8");
}

}  // namespace tavorin
