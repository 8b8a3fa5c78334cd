// The text layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the text commands and fills in what the engine and the pictures ask of the
// text window and the printer.
void connect_text_layer();
// Back to the start values at every engine pass, and at the start of every run.
void text_pass_defaults();
void text_run_reset();

}  // namespace tavorin
