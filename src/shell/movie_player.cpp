// The movie player: one movie at a time, blocking the script or playing behind it,
// through the platform's media decoder.
#include "engine/program.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/movie.h"
#include "sound/audio_trace.h"
#include "sound/sound.h"
#include "sound/volumes.h"

namespace tavorin {

MovieState movie_state;

namespace {

constexpr const char* kMoviePlayer = "movie";
// A blocking movie looks at its end and the player this often (besides the 2 ms of
// each message pump).
constexpr uint32_t kBlockingPollMs = 5;

void trace_movie_started(bool loop) {
  platform::TraceEvent("movie")
      .utf8("op", "play")
      .str("file", movie_state.script_name)
      .boolean("loop", loop)
      .boolean("async", movie_state.movie_async);
  if (platform::movie_sounding()) trace_sound_started(kMoviePlayer, movie_state.script_name, loop);
}

void trace_movie_ended(const char* reason) {
  if (!audio_trace.stops_traced) return;
  platform::TraceEvent("movie").utf8("op", "end").utf8("reason", reason);
}

// Opens the file and plays it from its start at the movie rectangle and the BGM volume.
bool open_and_run(const std::string& path, std::string& error) {
  platform::MovieInfo info;
  if (!platform::open_movie(path, info, error)) return false;
  platform::play_movie(movie_state.movie_rect, bgm_gain(volumes.bgm_attenuation));
  movie_audio.movie_playing = true;
  return true;
}

// The last frame stays in the scene while the movie starts again.
void keep_last_frame() {
  Surface& display = screen.DisplaySurface;
  if (!display.has_picture() || !platform::copy_movie_frame(display.view())) return;
  const platform::Rect& r = movie_state.movie_rect;
  platform::repaint_from(display.view(), r);
  mark_dirty(r.left, r.top, r.right - 1, r.bottom - 1);
}

}  // namespace

bool replay_movie() {
  platform::close_movie();
  std::string error;
  if (!open_and_run(movie_state.movie_file.path, error)) {
    end_movie("ended");
    return false;
  }
  trace_movie_started(true);
  return true;
}

bool start_movie(const std::string& script_name, const SoundFile& file, const platform::Rect& rect,
                 bool loop, bool async, std::string& error) {
  // One movie at a time: a new one replaces what still plays.
  stop_movie();
  movie_state.movie_rect = rect;
  movie_state.movie_loop = loop;
  movie_state.movie_async = async;
  if (!open_and_run(file.path, error)) {
    movie_state.movie_loop = movie_state.movie_async = false;
    return false;
  }
  movie_state.movie_file = file;
  movie_state.script_name = script_name;
  movie_state.blocking = !async;
  trace_movie_started(loop);
  return true;
}

MovieEnd play_until_end(bool click, bool reset_ends) {
  for (;;) {
    platform::pump_messages();
    if (click && input.left_click) return MovieEnd::Click;
    if (reset_ends && program.reset_requested) return MovieEnd::Reset;
    if (!platform::update_movie()) return MovieEnd::Ended;
    platform::sleep_ms(kBlockingPollMs);
  }
}

void end_movie(const char* reason, bool keep_file) {
  if (!movie_audio.movie_playing) return;
  bool was_sounding = platform::movie_sounding();
  platform::close_movie();
  movie_audio.movie_playing = false;
  audio_watch_changed();
  movie_state.movie_async = false;
  movie_state.blocking = false;
  if (!keep_file) remove_temporary(movie_state.movie_file);
  if (was_sounding) trace_sound_stopped(kMoviePlayer);
  trace_movie_ended(reason);
  // The window shows the scene again where the movie was.
  platform::invalidate_window();
}

void stop_movie() {
  movie_state.movie_loop = false;
  end_movie("stop");
}

void set_movie_volume(int hundredths_db) {
  if (movie_audio.movie_playing) platform::set_movie_gain(hundredths_db);
}

void poll_movie_loop() {
  if (!movie_audio.movie_playing || !movie_state.movie_async) return;
  if (platform::update_movie()) return;
  if (!movie_state.movie_loop) return;
  keep_last_frame();
  replay_movie();
}

void pause_movie_for_switch() {
  if (movie_audio.movie_playing) platform::hide_movie(true);
}

void resume_movie_after_switch() {
  if (movie_audio.movie_playing) platform::hide_movie(false);
}

}  // namespace tavorin
