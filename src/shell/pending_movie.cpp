// Stand-ins until movie playback takes part in the timer poll and the screen switches.
#include "shell/peer_hooks.h"

namespace tavorin {

void poll_movie_loop() {}
void pause_movie_for_switch() {}
void resume_movie_after_switch() {}

}  // namespace tavorin
