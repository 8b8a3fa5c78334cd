// The movie commands: `avi`, `mpegplay`, `mpegplay2`, `movie` with its options, `swf`.
#include <algorithm>
#include <climits>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/image_loader.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/movie.h"
#include "sound/sound.h"

namespace tavorin {

using platform::sjis;

namespace {

const char* reason_of(MovieEnd end) {
  switch (end) {
    case MovieEnd::Click:
      return "click";
    case MovieEnd::Reset:
      return "reset";
    case MovieEnd::Ended:
      break;
  }
  return "ended";
}

platform::Rect whole_screen() { return {0, 0, program.ScreenWidth, program.ScreenHeight}; }

// x, y, width, height as a rectangle, kept inside int.
platform::Rect rect_of(int x, int y, int width, int height) {
  auto edge = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  };
  return {x, y, edge(static_cast<long long>(x) + width), edge(static_cast<long long>(y) + height)};
}

// Plays a movie that holds the script until it ends, a click ends it (`click`) or a
// reset is asked for. False when the file cannot be played: it then ends at once.
bool play_blocking(const std::string& name, SoundFile file, const platform::Rect& rect,
                   bool click) {
  std::string error;
  if (!start_movie(name, file, rect, false, false, error)) {
    remove_temporary(file);
    return false;
  }
  end_movie(reason_of(play_until_end(click, true)));
  return true;
}

// mpegplay and mpegplay2: the whole screen; afterwards the left click is forgotten.
bool play_whole_screen(const std::string& name, int click) {
  auto file = find_sound_file(name, pictures.NoLoadError);
  bool played = file && play_blocking(name, *file, whole_screen(), click != 0);
  input.left_click = false;
  return played;
}

void cmd_avi() {
  std::string name = read_string_operand();
  expect_comma();
  int click = read_int_expr();
  auto file = find_sound_file(name, pictures.NoLoadError);
  if (!file) return;
  // The destination of the old video device: 640 × 480 on a 640 × 480 screen, else
  // 800 × 600 whatever the screen (the window shows what falls inside it).
  platform::Rect rect =
      program.ScreenWidth == 640 ? platform::Rect{0, 0, 640, 480} : platform::Rect{0, 0, 800, 600};
  std::string error;
  if (!start_movie(name, *file, rect, false, false, error)) report_error("AVI Error 1", error);
  // A reset does not end it: the old device knew nothing of resets.
  end_movie(reason_of(play_until_end(click != 0, false)));
}

void cmd_mpegplay() {
  std::string name = read_string_operand();
  expect_comma();
  int click = read_int_expr();
  play_whole_screen(name, click);
}

void cmd_mpegplay2() {
  int var = read_num_var_target(sjis("mpegplay2の第一引数は数字変数です。").c_str());
  expect_comma();
  std::string name = read_string_operand();
  expect_comma();
  int click = read_int_expr();
  vars.NumVars[var] = play_whole_screen(name, click) ? 1 : 0;
  apply_int_limits();
}

struct MovieOptions {
  platform::Rect rect;
  bool click = false, loop = false, async = false;
};

// The options, each after a comma: pos or position with x, y, width, height, click,
// loop, async.
MovieOptions read_movie_options() {
  MovieOptions o;
  o.rect = whole_screen();
  for (;;) {
    skip_blanks();
    if (script.ScriptImage.c_str()[script.ScriptPos] != ',') return o;
    ++script.ScriptPos;
    skip_blanks();
    std::string word = read_word();
    if (word == "pos" || word == "position") {
      int v[4];
      for (int& n : v) {
        expect_comma();
        n = read_int_expr();
      }
      o.rect = rect_of(v[0], v[1], v[2], v[3]);
    } else if (word == "click") {
      o.click = true;
    } else if (word == "loop") {
      o.loop = true;
    } else if (word == "async") {
      o.async = true;
    } else {
      report_error(sjis("エラー"), sjis("movie命令に与えるパラメータが間違っています。"));
    }
  }
}

// `movie stop` (any word that begins with s) while a movie plays.
void movie_word() {
  std::string word = read_word();
  if (!movie_audio.movie_playing) return;
  if (word != "stop") report_error(sjis("エラー"), sjis("movie命令への指定が間違っています。"));
  stop_movie();
}

void play_movie_command(const std::string& name, SoundFile file, const MovieOptions& o) {
  std::string error;
  if (!start_movie(name, file, o.rect, o.loop, o.async, error)) {
    remove_temporary(file);
    return;
  }
  if (o.async) return;
  for (;;) {
    MovieEnd end = play_until_end(o.click, true);
    if (end == MovieEnd::Ended && movie_state.movie_loop && !program.reset_requested) {
      if (replay_movie()) continue;
      return;
    }
    end_movie(reason_of(end));
    return;
  }
}

void cmd_movie() {
  skip_blanks();
  char first = script.ScriptImage.c_str()[script.ScriptPos];
  if (first == 's' || first == 'S') return movie_word();
  std::string name = read_string_operand();
  auto file = find_sound_file(name, pictures.NoLoadError);
  MovieOptions options = read_movie_options();
  if (file) play_movie_command(name, *file, options);
  platform::update_window();
  input.left_click = false;
}

void cmd_swf() {}

}  // namespace

void register_movie_commands() {
  register_commands({{"avi", cmd_avi},
                     {"mpegplay", cmd_mpegplay},
                     {"mpegplay2", cmd_mpegplay2},
                     {"movie", cmd_movie},
                     {"swf", cmd_swf}});
}

}  // namespace tavorin
