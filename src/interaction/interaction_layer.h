// The interaction layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the commands of the waits and traps, and fills in what the layers below ask
// of the player's input: the trap check, skip mode, the waits of the printer.
void connect_interaction_layer();
// Back to the start values at every engine pass, and at the start of every run.
void interaction_pass_defaults();
void interaction_run_reset();

}  // namespace tavorin
