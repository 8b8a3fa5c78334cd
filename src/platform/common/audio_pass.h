// The audio pass as the backends run it.
#pragma once

namespace tavorin {

namespace platform {

// Headless: the pass once, now (after a millisecond has been mixed).
void run_audio_pass();
// The desktop: the pass on a thread of its own every millisecond, or not.
void set_audio_pass_threaded(bool threaded);

}  // namespace platform

}  // namespace tavorin
