// Windows cursor files: .cur (the icon container) and .ani (animated, RIFF "ACON"),
// decoded into 32-bit ARGB frames for the platform's picture cursor.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavorin {

struct CursorImage {
  struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // top row first
    int duration_ms = 0;
  };
  std::vector<Frame> frames;
  int hotspot_x = 0, hotspot_y = 0;
};

// False when the bytes are neither a cursor (or icon) file nor an animated cursor, or
// hold no picture that can be decoded.
bool decode_cursor_file(std::string_view bytes, CursorImage& out);

}  // namespace tavorin
