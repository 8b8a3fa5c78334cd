// The movie's picture over the window: what repaint_from draws again after it copies.
#pragma once

#include "platform/display.h"

namespace tavorin {

namespace platform {

// Draws the movie's current frame into the WindowSurface where it meets `area`.
void draw_movie_over(const Rect& area);

}  // namespace platform

}  // namespace tavorin
