// Fuzz target: the image-string parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/image_string.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ImageStringParse parsed = parse_image_string(text, 0);
  // The file name is always a tail of the string, and a cell count is at least 1.
  if (parsed.error == ImageStringError::None && !parsed.tag.layer_placeholder) {
    if (parsed.tag.file_name.size() > size || parsed.tag.cell_count < 1) __builtin_trap();
  }
  return 0;
}

}  // namespace tavorin
