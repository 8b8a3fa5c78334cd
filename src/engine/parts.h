// The two halves of the script engine: the core (script image, readers, interpreter
// loop and dispatch, control flow) and the language (variables, expressions, the
// utility commands). Each registers its own commands and keeps its own state.
#pragma once

namespace tavorin {

void register_core_commands();
void register_debug_commands();  // createdebugwindow, errorsave, chkdbg, testfunc
void core_pass_defaults();
void core_run_reset();

void register_language_commands();
void language_pass_defaults();
void language_run_reset();

}  // namespace tavorin
