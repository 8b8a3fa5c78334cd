// The shell's script commands: `end`, and those of the window and its menu bar.
#include "engine/commands.h"
#include "graphics/plugin_host.h"
#include "shell/lifecycle.h"
#include "shell/movie.h"
#include "shell/window_proc.h"

namespace tavorin {

namespace {

void cmd_end() {
  finalize_layer_plugins();
  destroy_main_window(0);
}

}  // namespace

void register_shell_commands() {
  register_commands({{"end", cmd_end}});
  register_window_commands();
  register_movie_commands();
}

}  // namespace tavorin
