// PNG files (libpng): the one writer behind the dumps and the pictures beside saved games.
#pragma once

#include <string>

#include "platform/display.h"

namespace tavorin {

namespace platform {

// The PNG file (8-bit RGB, no alpha) of a 24-bit picture; empty when it cannot be made.
std::string png_file(const PixelView& picture);

}  // namespace platform

}  // namespace tavorin
