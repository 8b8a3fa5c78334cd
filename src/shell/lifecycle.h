// Start-up, the engine passes and shutdown.
#pragma once

// The whole program after the command line: checks, window, engine passes, shutdown.
// Returns the exit status (0 normal end, 1 script error; ProgramExit is caught here).
namespace tavorin {

int run_program();

// Registers every subsystem's commands and installs the hooks of the layers below the
// shell (start-up; unit tests call it too, to run the engine whole).
void connect_layers();

void run_engine();
void reset_run_state();
void read_config_txt();

// The confirmed close and the `end` command both arrive here: the WM_DESTROY sequence
// runs, then ProgramExit unwinds to run_program. `status` 1 marks a script error.
[[noreturn]] void destroy_main_window(int status);
// WM_CLOSE: the quit question; on Yes the close sequence and destroy_main_window(0).
void handle_close_request();

// Every subsystem's start-of-pass defaults and run reset, one place each. run_engine
// calls the *_pass_defaults at the start of every engine pass and reset_run_state calls
// the *_run_reset; each is defined in its own subsystem.
void engine_pass_defaults();
void engine_run_reset();
void resource_pass_defaults();
void graphics_pass_defaults();
void graphics_run_reset();
void sound_pass_defaults();
void sound_run_reset();
void persistence_pass_defaults();
void persistence_run_reset();
void shell_pass_defaults();

}  // namespace tavorin
