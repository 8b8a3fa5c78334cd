// The two halves of the graphics subsystem: pictures (surfaces, compositors, image
// loading) and the scene (composition, transition effects). Each registers its own
// commands and keeps its own state across engine passes.
#pragma once

namespace tavorin {

void picture_pass_defaults();
void picture_run_reset();
void register_picture_commands();

void scene_pass_defaults();
void scene_run_reset();
void register_scene_commands();
void register_effect_commands();

}  // namespace tavorin
