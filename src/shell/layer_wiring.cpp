// Start-up's one place where the layers are joined: every subsystem registers its
// commands and fills in the hooks through which the layers below it ask for its help.
#include "engine/commands.h"
#include "engine/program.h"
#include "interaction/interaction_layer.h"
#include "shell/lifecycle.h"
#include "text/text_layer.h"

namespace tavorin {

namespace {

void connect_shell() {
  program_hooks.reset_run_state = reset_run_state;
  program_hooks.destroy_main_window = destroy_main_window;
  register_shell_commands();
}

}  // namespace

void connect_layers() {
  register_engine_commands();
  register_resource_commands();
  register_graphics_commands();
  connect_text_layer();
  register_sound_commands();
  connect_interaction_layer();
  register_persistence_commands();
  connect_shell();
}

}  // namespace tavorin
