// Movie playback: what shutdown and the sound players call. Whether a movie plays is
// the sound layer's `movie_audio.movie_playing`, which the audio thread reads.
#pragma once

namespace tavorin {

void stop_movie();
// The BGM volume, in hundredths of a decibel, for the movie's sound.
void set_movie_volume(int hundredths_db);
// Timer 1: a looping movie starts again at its end.
void poll_movie_loop();
// Movies around a switch of the screen mode.
void pause_movie_for_switch();
void resume_movie_after_switch();

}  // namespace tavorin
