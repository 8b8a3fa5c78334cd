// Movie playback: what shutdown and the sound players call.
#pragma once

extern int movie_playing;
void stop_movie();
