// Plug-in handles for the engine's pictures.
#include "graphics/surface_handles.h"

namespace {
// Only its address matters: it marks the window picture.
char window_marker;
}  // namespace

TavoDC surface_handle(Surface& surface) { return reinterpret_cast<TavoDC>(&surface); }
TavoDC window_handle() { return reinterpret_cast<TavoDC>(&window_marker); }

