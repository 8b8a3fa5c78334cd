// The dumps of the window picture at every wait for the player (--dump), the same for
// both backends.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

// Writes DIR/00001.png (the next number after `count`, which it counts up) and traces it.
void dump_window_picture(const std::string& dir, const std::string& format, int& count);

}  // namespace platform

}  // namespace tavorin
