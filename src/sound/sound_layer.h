// The sound layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the sound commands and fills in what the engine asks of the players: the
// voice shortcuts, and silence when a script error ends the program.
void connect_sound_layer();
// Back to the start values at every engine pass, and at the start of every run.
void sound_pass_defaults();
void sound_run_reset();

}  // namespace tavorin
