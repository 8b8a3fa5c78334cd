// The graphics layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the picture and scene commands, and fills in what the engine asks of the
// pictures: the layer plug-ins end before a script error's box.
void connect_graphics_layer();
// Back to the start values at every engine pass, and at the start of every run.
void graphics_pass_defaults();
void graphics_run_reset();

}  // namespace tavorin
