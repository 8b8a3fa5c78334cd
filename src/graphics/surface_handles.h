// The handle that stands for the window picture where plug-ins expect the window's
// device context (surfaces have theirs from surface_handle).
#pragma once

#include "tavorin/plugin_picture.h"

namespace tavorin {

// Not a surface: surface_from_handle must never be given it.
TavoSurface window_handle();

}  // namespace tavorin
