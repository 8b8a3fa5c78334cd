/*
 * Passes command registration, the defaults of each pass and the run reset on to the pictures,
 * then the scene.
 */
#include "engine/commands.h"
#include "graphics/parts.h"
#include "shell/lifecycle.h"

namespace tavorin {

void register_graphics_commands() {
  register_picture_commands();
  register_scene_commands();
}

void graphics_pass_defaults() {
  picture_pass_defaults();
  scene_pass_defaults();
}

void graphics_run_reset() {
  picture_run_reset();
  scene_run_reset();
}

}  // namespace tavorin
