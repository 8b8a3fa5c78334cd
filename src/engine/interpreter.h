// The interpreter loop and the command dispatcher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_hooks.h"

namespace tavorin {

struct InterpreterState {
  // The engine's state, under its established names.
  bool game_started = false;
  bool menu_reset_requested = false;
  std::vector<std::string> UserCommands;
  bool ext_menu_items = false;
  bool no_hover_refresh = false;
  bool hide_low_sprites = false;
  // Switches that other layers' commands set and the loop reads before each statement.
  bool saveon = true;  // snapshots are taken at the start of each page
  bool pretextgosub_on = false;
  std::string pretextgosub_label;
  bool zenkakko = false;            // 【…】 starts a pretextgosub tag
  bool kidoku_mode = true;          // reaching text not read before ends skip mode
  std::vector<uint8_t> read_flags;  // one bit per script byte (kidoku.dat)
  bool file_log_on = false;
  bool label_log_on = false;

  // Kept by this implementation alone:
  std::string command_name;  // room for a command name that had to be folded to lower case
  // Passes of the loop that may have changed more than ScriptPos, the variables and the
  // call stack, and passes that may have changed the variables or the call stack: what
  // keeps a copy of the state (the save snapshot) looks again only at what such passes
  // can have changed. Separators, labels and comments count in neither.
  uint64_t state_passes = 0;
  uint64_t variable_passes = 0;
  // The snapshot of this pass, noted at its start and kept by the layer that saves only
  // when a statement that is not quiet begins (settle_snapshot): a quiet statement saves
  // nothing, and the pass after it notes the next snapshot.
  bool snapshot_pending = false;
  int snapshot_position = 0;
};
extern InterpreterState interp;

// Notes the snapshot of the pass starting at ScriptPos. It is kept at once on the plain
// paths, and when a script error may save it (`errorsave`) before a statement settles it.
void note_snapshot();
// Keeps the noted snapshot: before every statement that may change more than the
// variables, the call stack and ScriptPos.
inline void settle_snapshot() {
  if (interp.snapshot_pending) engine_hooks.settle_snapshot();
}

// Runs the define run (1) or the game run (0); see the loop's comment for when it returns.
void run_script(int define_phase);
// `name` is the lower-case word read by read_word.
void dispatch_command(std::string_view name, int define_phase);
// Reads the command name at ScriptPos and dispatches it, and remembers the statement
// for usable_known_statement (engine/known_statements.h) where it may.
void dispatch_statement(int define_phase);
void reset_interpreter();

// The commands of the interpreter itself, registered by register_core_commands.
void register_user_command_commands();  // defsub, getparam
void register_mode_commands();          // mode_ext, mode_velisu, mode_quor

}  // namespace tavorin
