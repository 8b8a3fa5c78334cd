// Pictures in files: PNG files made (libpng), the WindowSurface written as a PNG or a
// 24-bit BMP, and JPEG data decoded (libjpeg-turbo from memory).
//
// libjpeg reports fatal errors through a callback that must not return; it jumps back
// into decode_jpeg, so that function keeps no object with a destructor between setjmp
// and the end of decoding.
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "platform/bmp_file.h"
#include "platform/common/window_state.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/png_file.h"

namespace tavorin {

namespace platform {

namespace {

// libpng's simple interface: the picture as top-down RGB rows and its description.
struct PngPicture {
  png_image image;
  std::vector<uint8_t> rgb;

  explicit PngPicture(const PixelView& p) : rgb(static_cast<size_t>(p.width) * p.height * 3) {
    for (int y = 0; y < p.height; ++y) {
      const uint8_t* src = p.row(y);
      uint8_t* dst = rgb.data() + static_cast<size_t>(y) * p.width * 3;
      for (int x = 0; x < p.width; ++x) {
        dst[x * 3 + 0] = src[x * 3 + 2];
        dst[x * 3 + 1] = src[x * 3 + 1];
        dst[x * 3 + 2] = src[x * 3 + 0];
      }
    }
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
  }
};

bool write_png(const PixelView& p, const std::string& path, std::string& error) {
  PngPicture picture(p);
  if (png_image_write_to_file(&picture.image, path.c_str(), 0, picture.rgb.data(), 0, nullptr))
    return true;
  error = std::string("cannot write ") + path + ": " + picture.image.message;
  return false;
}

struct JumpingErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf back;
};

void jump_back(j_common_ptr info) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
  std::longjmp(manager->back, 1);
}

// Warnings are passed over, except data that ends before the picture does.
void on_message(j_common_ptr info, int level) {
  if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) jump_back(info);
}

}  // namespace

std::string png_file(const PixelView& p) {
  if (!p.bits || p.width <= 0 || p.height <= 0) return {};
  PngPicture picture(p);
  // Room for the largest file such a picture can make, so it is compressed only once.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(picture.image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&picture.image, bytes.data(), &size, 0, picture.rgb.data(), 0,
                                 nullptr))
    return {};
  bytes.resize(size);
  return bytes;
}

bool decode_jpeg(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                 const std::function<PixelView(int width, int height)>& room) {
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jump_back;
  errors.base.emit_message = on_message;
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_calc_output_dimensions(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  if (!fits(width, height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const PixelView target = room(width, height);
  if (!target.bits || target.width != width || target.height != height ||
      target.stride < 3 * width) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = target.row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool save_window_picture(const std::string& path, const std::string& format, std::string& error) {
  PixelView picture = window_surface_as_it_is();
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
