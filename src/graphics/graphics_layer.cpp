// What the graphics layer brings at start-up: its commands, its answers to the engine,
// and its start values.
#include "graphics/graphics_layer.h"

#include "engine/engine_hooks.h"
#include "graphics/graphics_hooks.h"
#include "graphics/parts.h"
#include "graphics/plugin_host.h"

namespace tavorin {

GraphicsHooks graphics_hooks;

void connect_graphics_layer() {
  register_picture_commands();
  register_scene_commands();
  register_effect_commands();
  register_overlay_commands();
  register_gradation_command();
  register_shake_commands();
  register_drawing_commands();
  register_picture_tool_commands();
  register_text_picture_tool_commands();
  register_picture_analysis_commands();
  register_layer_commands();
  register_procedure_commands();
  engine_hooks.before_error_box = finalize_layer_plugins;
}

void graphics_pass_defaults() {
  picture_pass_defaults();
  scene_pass_defaults();
  screen_effect_pass_defaults();
}

void graphics_run_reset() {
  picture_run_reset();
  scene_run_reset();
  screen_effect_run_reset();
}

}  // namespace tavorin
