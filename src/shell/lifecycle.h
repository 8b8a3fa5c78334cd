// Start-up, the engine passes and shutdown.
#pragma once

#include <functional>

namespace tavorin {

// The whole program after the command line: checks, window, engine passes, shutdown.
// Returns the exit status (0 normal end, 1 script error, the others in exit_status.h;
// ProgramExit is caught here).
int run_program();

// Registers every subsystem's commands and installs the hooks of the layers below the
// shell (start-up; unit tests call it too, to run the engine whole).
void connect_layers();

// Runs `body` (the program from start-up on, or a test's run of the engine) to its exit
// status: a ProgramExit gives the status it carries, and std::bad_alloc from anywhere
// becomes report_error("エラー", "メモリが足りません。") with the usual shutdown
// (status 1).
int run_to_exit(const std::function<int()>& body);

void run_engine();
void reset_run_state();
void read_config_txt();

// The confirmed close and the `end` command both arrive here: the WM_DESTROY sequence
// runs, then ProgramExit unwinds to run_program. `status` 1 marks a script error.
[[noreturn]] void destroy_main_window(int status);
// WM_CLOSE: the quit question; on Yes the close sequence and destroy_main_window(0).
void handle_close_request();
// SIGINT, SIGTERM or SIGHUP: the run ends as `end` ends it, with the exit status a
// shell gives a program that a signal ended (128 + the signal's number).
[[noreturn]] void end_on_stop_signal(int signal);

// Every subsystem has its start-of-pass defaults and run reset in its *_layer.h: run_engine
// calls the *_pass_defaults at the start of every engine pass and reset_run_state calls
// the *_run_reset. These are the shell's own.
void shell_pass_defaults();
void register_shell_commands();

}  // namespace tavorin
