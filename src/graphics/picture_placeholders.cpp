// Placeholders for surfaces, the compositors and image loading.
#include "graphics/parts.h"
#include "graphics/surface.h"

ScreenSurfaces screen;
void create_screen_surfaces() {}
void clear_screen_surfaces() {}
void picture_pass_defaults() {}
void picture_run_reset() {}
void register_picture_commands() {}
