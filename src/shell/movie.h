// Movie playback: what shutdown and the sound players call.
#pragma once

namespace tavorin {

extern int movie_playing;
void stop_movie();

}  // namespace tavorin
