// The parts of the graphics subsystem: pictures (surfaces, compositors, image loading),
// the scene (composition, transition effects), the screen effects with the direct
// drawing and the picture tools, and the plug-in host. Each registers its own commands
// and keeps its own state across engine passes.
#pragma once

namespace tavorin {

void picture_pass_defaults();
void picture_run_reset();
void register_picture_commands();

void scene_pass_defaults();
void scene_run_reset();
void register_scene_commands();
void register_effect_commands();

void screen_effect_pass_defaults();
void screen_effect_run_reset();
void register_overlay_commands();
void register_gradation_command();
void register_shake_commands();
void register_drawing_commands();
void register_picture_tool_commands();
void register_text_picture_tool_commands();
void register_picture_analysis_commands();

void register_layer_commands();
void register_procedure_commands();

}  // namespace tavorin
