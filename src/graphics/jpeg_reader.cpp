// The JPEG reader (libjpeg-turbo from memory). libjpeg reports fatal errors through a
// callback that must not return; it jumps back here, so the decoding function keeps no
// object with a destructor between setjmp and the end of decoding.
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "graphics/image_decoders.h"
#include "graphics/surface.h"

namespace tavorin {

namespace {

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

bool decode(const unsigned char* data, unsigned long size, Surface& target) {
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jump_back;
  errors.base.emit_message = on_message;
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    target.dib = Dib{};
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_calc_output_dimensions(&info);
  if (!surface_create(target, static_cast<int>(info.output_width),
                      static_cast<int>(info.output_height), 24)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  Dib& dib = target.dib;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = dib.pixels.data() + row_offset(dib, static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool read_jpeg(std::string_view bytes, Surface& target) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return read_bmp(bytes, target);
  if (bytes.empty()) return false;
  return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), target);
}

}  // namespace tavorin
