// Movie playback: the movie commands, and what shutdown, the sound players, the timer
// and the screen-mode switch call. Whether a movie plays is the sound layer's
// `movie_audio.movie_playing`, which the audio thread reads.
#pragma once

#include <string>

#include "platform/display.h"
#include "sound/sound_files.h"

namespace tavorin {

struct MovieState {
  // The engine's state, under its established names.
  platform::Rect movie_rect;  // right and bottom exclusive
  bool movie_loop = false, movie_async = false;
  SoundFile movie_file;  // the file played, kept for the loop; a temporary one is removed after
  // Kept by this implementation alone:
  bool blocking = false;    // the movie holds the script: the window does not repaint
  std::string script_name;  // the file's name as the script gave it, for the trace
};
extern MovieState movie_state;

// How a blocking movie ended.
enum class MovieEnd { Ended, Click, Reset };

// Opens the file and starts it at `rect`, at the BGM volume. False, with FFmpeg's reason,
// when it cannot be played; nothing has changed then.
bool start_movie(const std::string& script_name, const SoundFile& file, const platform::Rect& rect,
                 bool loop, bool async, std::string& error);
// The movie that ended starts again from its file; false (and the movie is over) when
// it cannot.
bool replay_movie();
// Plays the started movie until it ends, or a left click ends it (`click`), or a reset
// is asked for (`reset_ends`).
MovieEnd play_until_end(bool click, bool reset_ends);
// Takes the movie off the window and clears its flags; the temporary file is removed
// unless `keep_file` (a movie that starts again).
void end_movie(const char* reason, bool keep_file = false);

void stop_movie();
// The BGM volume, in hundredths of a decibel, for the movie's sound.
void set_movie_volume(int hundredths_db);
// Timer 1: an asynchronous movie shows its frames, and a looping one starts again at its end.
void poll_movie_loop();
// Movies around a switch of the screen mode.
void pause_movie_for_switch();
void resume_movie_after_switch();

void register_movie_commands();

}  // namespace tavorin
