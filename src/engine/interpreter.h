// The interpreter loop and the command dispatcher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

struct InterpreterState {
  int game_started = 0;
  int menu_reset_requested = 0;
  std::vector<std::string> UserCommands;
  int ext_menu_items = 0;
  int no_hover_refresh = 0;
  int hide_low_sprites = 0;
  std::string command_name;  // room for a command name that had to be folded to lower case

  // Switches that other layers' commands set and the loop reads before each statement.
  int saveon = 1;  // snapshots are taken at the start of each page
  int pretextgosub_on = 0;
  std::string pretextgosub_label;
  int zenkakko = 0;                 // 【…】 starts a pretextgosub tag
  int kidoku_mode = 1;              // reaching text not read before ends skip mode
  std::vector<uint8_t> read_flags;  // one bit per script byte (kidoku.dat)
  int file_log_on = 0;
  int label_log_on = 0;
};
extern InterpreterState interp;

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
