// Stand-ins until the image loader and the sprite table are connected to the waits.
#include "graphics/surface.h"
#include "interaction/peer_hooks.h"

namespace {
Surface pending_sprites[1000];
}

bool load_image_into(Surface&, const std::string&, bool) { return false; }
Surface& sprite_picture(int n) { return pending_sprites[n]; }

// Weak, so that the compositor of the pictures replaces it as soon as it is linked in.
__attribute__((weak)) void draw_surface(Surface&, Surface&, const InclusiveRect*, int, int) {}
