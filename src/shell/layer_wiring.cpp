// Start-up's one place where the layers are joined: every subsystem registers its
// commands and fills in the hooks through which the layers below it ask for its help.
#include "engine/engine_layer.h"
#include "engine/program.h"
#include "graphics/graphics_hooks.h"
#include "graphics/graphics_layer.h"
#include "interaction/interaction_layer.h"
#include "persistence/persistence_layer.h"
#include "resource/resource_layer.h"
#include "shell/lifecycle.h"
#include "shell/live_reload.h"
#include "shell/movie.h"
#include "shell/window_proc.h"
#include "sound/sound.h"
#include "sound/sound_layer.h"
#include "text/text_layer.h"

namespace tavorin {

namespace {

void connect_shell() {
  program_hooks.reset_run_state = reset_run_state;
  program_hooks.destroy_main_window = destroy_main_window;
  graphics_hooks.font_menu_index = font_list_position;
  sound_hooks.stop_movie = stop_movie;
  sound_hooks.set_movie_volume = set_movie_volume;
  register_shell_commands();
  connect_live_reload();
}

}  // namespace

void connect_layers() {
  connect_engine_layer();
  connect_resource_layer();
  connect_graphics_layer();
  connect_text_layer();
  connect_sound_layer();
  connect_interaction_layer();
  connect_persistence_layer();
  connect_shell();
}

}  // namespace tavorin
