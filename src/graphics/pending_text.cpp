// Stand-ins for what the scene reads from the text window, until the text window has it.
#include "graphics/scene_needs.h"
#include "graphics/surface.h"

namespace {
Surface frame_image;  // the text window owns the real one
}  // namespace

bool window_erase_keeps_standing() { return false; }
Surface& window_frame_image() { return frame_image; }
