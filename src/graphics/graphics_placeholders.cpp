// Placeholders until the graphics subsystem is built.
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "shell/lifecycle.h"

ScreenSurfaces screen;
void create_screen_surfaces() {}
void clear_screen_surfaces() {}
void compose_scene(const InclusiveRect*) {}
void animate_pictures() {}
void graphics_pass_defaults() {}
void graphics_run_reset() {}
void register_graphics_commands() {}
