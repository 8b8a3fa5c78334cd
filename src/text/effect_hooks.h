// What the text window needs from the graphics subsystem beyond its headers.
#pragma once

#include <string>

struct InclusiveRect;
struct Surface;

// Brings `area` (inclusive; null = the whole screen) of the composed scene onto the
// display and the window with transition `kind` lasting `ms`, with the mask picture
// of the wipes; clears DirtyRect.
void run_text_effect(int kind, int ms, const std::string& mask, const InclusiveRect* area);
// Loads an image string (with its tag) into `target` as the image loader does.
void load_window_image(Surface& target, const std::string& image_string);
// Shows or hides sprite `number` (the window chips) and marks its area.
void set_sprite_visible(int number, bool visible);
