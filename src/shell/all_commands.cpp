// Every subsystem's commands, registered once before the first engine pass.
#include "engine/commands.h"

namespace tavorin {

void register_all_commands() {
  register_engine_commands();
  register_resource_commands();
  register_graphics_commands();
  register_text_commands();
  register_sound_commands();
  register_interaction_commands();
  register_persistence_commands();
  register_shell_commands();
}

}  // namespace tavorin
