// Text sprites: the picture of a `:s` tag.
#pragma once

#include "graphics/graphics_hooks.h"

namespace tavorin {

// Builds the picture of a `:s` tag into `target`: per colour, the text on black and its
// mask side by side.
void render_string_image(Surface& target, const StringImageRequest& request);

}  // namespace tavorin
