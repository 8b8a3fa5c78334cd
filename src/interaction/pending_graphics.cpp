// Stand-in until the image loader with its missing-file dummy is connected to the
// click cursors.
#include "graphics/surface.h"
#include "interaction/peer_hooks.h"

bool load_image_into(Surface&, const std::string&, bool) { return false; }
