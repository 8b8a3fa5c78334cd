// Writing the WindowSurface as a PNG (libpng) or a 24-bit BMP.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/display.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {

bool write_png(const PixelView& p, const std::string& path, std::string& error) {
  std::vector<uint8_t> rgb(static_cast<size_t>(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* src = p.row(y);
    uint8_t* dst = rgb.data() + static_cast<size_t>(y) * p.width * 3;
    for (int x = 0; x < p.width; ++x) {
      dst[x * 3 + 0] = src[x * 3 + 2];
      dst[x * 3 + 1] = src[x * 3 + 1];
      dst[x * 3 + 2] = src[x * 3 + 0];
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(p.width);
  image.height = static_cast<png_uint_32>(p.height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) return true;
  error = std::string("cannot write ") + path + ": " + image.message;
  return false;
}

}  // namespace

bool save_window_picture(const std::string& path, const std::string& format, std::string& error) {
  PixelView picture = window_surface();
  if (!picture.bits) {
    error = "there is no window picture";
    return false;
  }
  if (format == "png") return write_png(picture, path, error);
  if (format == "bmp") {
    // The surface's rows are stored as a BMP stores them: bottom-up, BGR, padded to 4 bytes.
    std::string_view rows(reinterpret_cast<const char*>(picture.bits),
                          static_cast<size_t>(picture.stride) * picture.height);
    BmpLayout layout;
    layout.width = picture.width;
    layout.height = picture.height;
    if (write_file_atomic(path, bmp_file(layout, "", rows))) return true;
    error = "cannot write " + path;
    return false;
  }
  error = "unknown picture format " + format;
  return false;
}

}  // namespace platform

}  // namespace tavorin
