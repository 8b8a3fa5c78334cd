// The window picture's plug-in handle.
#include "graphics/surface_handles.h"

namespace tavorin {

namespace {
// Only its address matters: it marks the window picture.
char window_marker;
}  // namespace

TavoSurface window_handle() { return reinterpret_cast<TavoSurface>(&window_marker); }

}  // namespace tavorin
