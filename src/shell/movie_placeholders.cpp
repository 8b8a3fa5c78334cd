// Until movie playback is built, no movie ever plays.
#include "shell/movie.h"

namespace tavorin {

int movie_playing = 0;
void stop_movie() {}

}  // namespace tavorin
