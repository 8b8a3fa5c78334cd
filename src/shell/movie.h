// Movie playback: what shutdown and the sound players call.
#pragma once

namespace tavorin {

extern bool movie_playing;
void stop_movie();
// Timer 1: a looping movie starts again at its end.
void poll_movie_loop();
// Movies around a switch of the screen mode.
void pause_movie_for_switch();
void resume_movie_after_switch();

}  // namespace tavorin
