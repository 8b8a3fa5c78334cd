// The handles that stand for the engine's pictures where plug-ins expect device
// contexts: a surface's handle is its address; the window has its own.
#pragma once

#include "graphics/surface.h"
#include "tavorin/plugin_effect.h"

TavoDC surface_handle(Surface& surface);
TavoDC window_handle();
