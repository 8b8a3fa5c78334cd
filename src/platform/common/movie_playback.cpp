// The one movie: its decoder and frames, its sound source, its clock, and its picture
// over the window.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/common/backend.h"
#include "platform/common/media_module.h"
#include "platform/common/movie_frames.h"
#include "platform/common/movie_overlay.h"
#include "platform/common/window_state.h"
#include "platform/media.h"

namespace tavorin {

namespace platform {

namespace {

// The state of the single movie. open_movie and close_movie replace it whole, so no field of one
// movie outlives it into the next.
struct Playback {
  bool open = false;
  std::unique_ptr<MoviePicture> picture;  // until play_movie asks it for the frames
  std::unique_ptr<MovieFrames> frames;
  SourceId sound = kNoSource;
  MovieInfo info;
  Rect area;
  bool drawn = false;  // the picture is scaled to the area (a usable one)
  bool playing = false;
  uint32_t start_ms = 0;
  bool hidden = false;
  MovieFrame shown;
  bool any_shown = false;
};

Playback movie;
std::optional<bool> decoding_ahead;

// Until set_movie_decoding_ahead has been called, the backend decides: Gtk decodes ahead, the
// others on demand.
bool decodes_ahead() {
  return decoding_ahead ? *decoding_ahead : backend().kind() == BackendKind::Gtk;
}

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool empty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// Copies the part of the shown frame that lies in `clip` into `target`.
void copy_frame_into(const PixelView& target, const Rect& clip) {
  if (!movie.drawn || !movie.any_shown || movie.shown.rows.empty() || !target.bits) return;
  // Clipping to the target as well keeps the row offsets in bounds when the area sticks out of it.
  // With area.left at -10, r.left is 0 and each row is read from 30 bytes in.
  Rect r = intersect(intersect(movie.area, clip), Rect{0, 0, target.width, target.height});
  if (empty(r)) return;
  int stride = movie_frame_stride(movie.area.right - movie.area.left);
  size_t bytes = static_cast<size_t>(r.right - r.left) * 3;
  for (int y = r.top; y < r.bottom; ++y) {
    const uint8_t* from = movie.shown.rows.data() +
                          static_cast<size_t>(y - movie.area.top) * stride +
                          static_cast<size_t>(r.left - movie.area.left) * 3;
    std::memcpy(target.row(y) + static_cast<size_t>(r.left) * 3, from, bytes);
  }
}

void show_frame() {
  if (movie.hidden || !movie.drawn) return;
  copy_frame_into(window_surface(), movie.area);
  present_window(&movie.area);
}

// The difference is taken modulo 2^32, so it survives a wrap of the clock: started at 0xFFFFFFF0
// and read at 0x10, it gives 32 ms.
int64_t movie_time() { return static_cast<uint32_t>(now_ms() - movie.start_ms); }

// finished() only says that no frame is left to take; the last one taken still has to stay up
// until its end_ms. Without frames the sound alone decides when the movie ends.
bool picture_over(int64_t t) {
  if (!movie.frames) return true;
  return movie.frames->finished() && (!movie.any_shown || t >= movie.shown.time.end_ms);
}

bool sound_over() {
  return movie.sound == kNoSource || source_state(movie.sound) != SourceState::Playing;
}

}  // namespace

bool open_movie(const std::string& path, MovieInfo& info, std::string& error) {
  close_movie();
  const MediaModule* media = media_module(error);
  std::unique_ptr<MoviePicture> picture = media ? media->open_movie_picture(path, error) : nullptr;
  if (!picture) return false;
  std::string no_sound;
  // A sound that cannot be opened is no failure while there is a picture, so its message is
  // dropped.
  SourceId sound = open_stream(StreamKind::Media, path, no_sound);
  info = MovieInfo{};
  info.has_picture = picture->has_picture();
  info.has_sound = sound != kNoSource;
  info.width = picture->width();
  info.height = picture->height();
  if (!info.has_picture && !info.has_sound) {
    error = "the movie holds neither a picture nor a sound that FFmpeg can decode";
    return false;
  }
  movie = Playback{};
  movie.open = true;
  movie.picture = std::move(picture);
  movie.sound = sound;
  movie.info = info;
  return true;
}

bool movie_open() { return movie.open; }

void play_movie(const Rect& area, int gain) {
  // `playing` stays set until the movie is closed, so each opening plays once.
  if (!movie.open || movie.playing) return;
  movie.area = area;
  int w = area.right - area.left, h = area.bottom - area.top;
  movie.drawn = w > 0 && h > 0 && w <= kMaxMovieSide && h <= kMaxMovieSide;
  // Zero sides make scale_into succeed without converting, so frames still fall due and the movie
  // can still end.
  if (!movie.drawn) w = h = 0;
  if (movie.info.has_picture) movie.frames = movie.picture->frames(w, h, decodes_ahead());
  movie.picture.reset();
  movie.playing = true;
  // The clock starts after the frames exist, because FramesAhead decodes its first frame in its
  // constructor and that time must not count as movie time.
  movie.start_ms = now_ms();
  if (movie.sound != kNoSource) {
    set_source_gain(movie.sound, gain);
    play_source(movie.sound, false);
  }
  update_movie();
}

void set_movie_gain(int hundredths_db) {
  if (movie.open) set_source_gain(movie.sound, hundredths_db);
}

bool movie_sounding() { return movie.playing && !sound_over(); }

bool update_movie() {
  if (!movie.playing) return false;
  int64_t t = movie_time();
  // Frames are taken while the movie is hidden too, so that hide_movie(false) shows the current
  // one at once.
  if (movie.frames && movie.frames->take_due(t, movie.shown)) {
    movie.any_shown = true;
    show_frame();
  }
  // True while either part runs: a picture over at 5000 ms with sound until 7000 ms keeps the
  // movie going until 7000.
  return !(picture_over(t) && sound_over());
}

void hide_movie(bool hidden) {
  if (movie.hidden == hidden) return;
  movie.hidden = hidden;
  if (!hidden) show_frame();
}

// Works on a hidden movie too. The frame lands at the movie's window position in `target`, not at
// its corner.
bool copy_movie_frame(const PixelView& target) {
  if (!movie.drawn || !movie.any_shown || movie.shown.rows.empty()) return false;
  copy_frame_into(target, movie.area);
  return true;
}

void close_movie() {
  if (!movie.open) return;
  movie.frames.reset();  // the decoding thread ends here
  destroy_source(movie.sound);
  movie = Playback{};
}

void set_movie_decoding_ahead(bool ahead) { decoding_ahead = ahead; }

// Only changes the surface; unlike show_frame, it does not present it.
void draw_movie_over(const Rect& area) {
  if (movie.playing && !movie.hidden) copy_frame_into(window_surface(), area);
}

}  // namespace platform

}  // namespace tavorin
