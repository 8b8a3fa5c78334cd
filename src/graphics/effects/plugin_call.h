// The call of an effect plug-in's entry, once the library has given it.
#pragma once

#include <string>

#include "graphics/surface.h"
#include "tavorin/plugin_effect.h"

// Clamps the rectangle to the screen, shortens the duration for the speed and skipping,
// calls `effect`, then shows the rectangle of the new picture and empties DirtyRect.
void call_effect_plugin(TavoEffectProc effect, const InclusiveRect* rect, int duration,
                        const std::string& parameters);
