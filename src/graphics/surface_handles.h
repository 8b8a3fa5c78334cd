// The handle that stands for the window picture where plug-ins expect the window's
// device context (surfaces have theirs from surface_handle).
#pragma once

#include "tavorin/plugin_picture.h"

namespace tavorin {

// Not a surface: is_window_handle (plugin_boundary.h) recognises it.
TavoSurface window_handle();

}  // namespace tavorin
