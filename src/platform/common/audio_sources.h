// The sources as the backends see them: clearing them all, and the switch between a
// mixer that a device thread runs and one that runs where it is called.
#pragma once

namespace tavorin {

namespace platform {

// Stops and frees every source (the output closes, a test starts clean).
void destroy_all_sources();
// The device thread starts (true) or has stopped (false) rendering the mix.
void set_audio_threaded(bool threaded);

}  // namespace platform

}  // namespace tavorin
