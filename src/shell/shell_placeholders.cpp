// Until movie playback is built, no movie ever plays: nothing loops, and a switch of the
// screen mode has nothing to pause.
#include "shell/movie.h"

namespace tavorin {

void stop_movie() {}
void set_movie_volume(int) {}
void poll_movie_loop() {}
void pause_movie_for_switch() {}
void resume_movie_after_switch() {}

}  // namespace tavorin
