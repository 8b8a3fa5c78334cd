// The persistence layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the commands of saving and the global files, and fills in what the engine
// asks of them: the snapshot, the name logs, the save a script error makes.
void connect_persistence_layer();
// Back to the start values at every engine pass, and at the start of every run.
void persistence_pass_defaults();
void persistence_run_reset();

}  // namespace tavorin
