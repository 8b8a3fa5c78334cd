// Media: movies, decoded through FFmpeg into frames drawn in the window, with their
// sound in the mixer.
//
// One movie at a time. Its picture lies over the window's picture the way a child
// window would: each frame is scaled to the movie's rectangle and drawn into the
// WindowSurface, and drawn again over whatever repaint_from copies there later, until
// the movie is closed. Its time is the engine clock: from play_movie on, the frame shown
// is the last one whose presentation time has come, and a frame whose time passed
// before it could be shown is skipped, so a slow machine drops frames rather than
// falling behind. Its sound is a streamed source started at the same moment.
//
// The desktop decodes and scales frames ahead on a thread of its own, so a movie that
// plays behind the script costs the main thread only the copy of each frame into the
// window. Headless decodes a frame when its time comes, against the virtual clock, so
// every run shows the same frames at the same times (and dumps show them).
#pragma once

#include <string>

#include "platform/display.h"

namespace tavorin {

namespace platform {

// The largest rectangle side a movie is scaled to; a larger one shows no picture.
inline constexpr int kMaxMovieSide = 4096;

struct MovieInfo {
  bool has_picture = false;
  bool has_sound = false;
  int width = 0, height = 0;  // of the picture
};

// Opens a movie (closing any open one). False with `error` (FFmpeg's reason, plain
// ASCII) when the file cannot be opened or holds neither a picture nor a sound that can
// be decoded.
bool open_movie(const std::string& path, MovieInfo& info, std::string& error);
bool movie_open();

// Starts the open movie from its beginning now: the picture at `area` (client pixels,
// right and bottom exclusive; no picture when the area is empty or a side exceeds
// kMaxMovieSide), the sound at `gain` (hundredths of a decibel, as set_source_gain).
// Its first frame is drawn and presented before this returns.
void play_movie(const Rect& area, int gain);
void set_movie_gain(int hundredths_db);
// The movie's sound is still sounding.
bool movie_sounding();

// Draws and presents the frame whose time has come, when it is not shown yet. Returns
// true while the movie plays, false once its picture and its sound have both ended
// (the last frame then stays over the window until the movie is closed).
bool update_movie();

// While hidden, the movie's picture is not drawn over the window (its time runs on).
void hide_movie(bool hidden);

// Scales the frame shown last into `target` (a screen-sized picture) at the movie's
// rectangle, clipped to it. False when no frame has been shown.
bool copy_movie_frame(const PixelView& target);

// Stops the sound and takes the picture off the window's list of things to redraw; the
// window keeps showing the last frame until it is repainted.
void close_movie();

// Tests: decode ahead on a thread (as the desktop does) or when asked (as headless
// does), whatever the backend.
void set_movie_decoding_ahead(bool ahead);

}  // namespace platform

}  // namespace tavorin
