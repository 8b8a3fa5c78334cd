// Fuzz target: the .cur / .ani cursor decoder used by `mousecursor`.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/cursor_file.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CursorImage image;
  if (decode_cursor_file(std::string_view(reinterpret_cast<const char*>(data), size), image)) {
    for (const CursorImage::Frame& f : image.frames)
      if (f.argb.size() != static_cast<size_t>(f.width) * f.height) __builtin_trap();
  }
  return 0;
}

}  // namespace tavorin
