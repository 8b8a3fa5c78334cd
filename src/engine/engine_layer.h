// The engine as start-up sees it.
#pragma once

namespace tavorin {

// Registers the commands of the language: the interpreter's own, control flow,
// variables, expressions and the utility commands.
void connect_engine_layer();
// Back to the start values at every engine pass, and at the start of every run.
void engine_pass_defaults();
void engine_run_reset();

}  // namespace tavorin
