// Placeholders for scene composition and the transition effects.
#include "graphics/parts.h"
#include "graphics/scene.h"

void compose_scene(const InclusiveRect*) {}
void animate_pictures() {}
void scene_pass_defaults() {}
void scene_run_reset() {}
void register_scene_commands() {}
