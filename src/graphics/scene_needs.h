// What the scene needs from parts that have no header for it yet; the stand-ins live in
// the pending_*.cpp files beside this one.
#pragma once

#include <string>

#include "graphics/image_loader.h"  // load_image, for the callers that took it from here

namespace tavorin {

struct Surface;

// The text window's `erase_keep_standing`: ld, cl and tal leave the window on screen.
bool window_erase_keeps_standing();
// The text window's frame picture (spreload -1 reloads it).
Surface& window_frame_image();

// spstr: the string applied as an extended-button string.
void apply_extended_button_string(const std::string& text);

}  // namespace tavorin
