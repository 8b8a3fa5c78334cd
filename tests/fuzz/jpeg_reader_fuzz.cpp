// Fuzz target: the JPEG reader on any bytes: the platform's decoder behind it, and the BMP
// reader for data that starts like a BMP.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/image_decoders.h"
#include "graphics/surface.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Surface picture;
  read_jpeg(std::string_view(reinterpret_cast<const char*>(data), size), picture);
  return 0;
}

}  // namespace tavorin
