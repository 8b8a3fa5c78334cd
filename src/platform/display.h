// Display: the main window and the picture it shows.
//
// The platform keeps a WindowSurface, the picture the window shows now, of the size of
// the logical screen. Repainting copies a rectangle of the engine's DisplaySurface into
// it; what the engine draws "straight into the window" (effect frames, scrolls, shakes,
// plug-in effects) is drawn into it; what reads the window back (ofscopy, flushout) and
// the headless dumps read it. present_window shows it on screen (scaled with its aspect
// kept, black borders, in full screen). The engine never talks to the screen otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// A view of 24-bit pixels: rows bottom-up, 3 bytes blue, green, red per pixel, each row
// padded to a multiple of 4 bytes (stride).
struct PixelView {
  uint8_t* bits = nullptr;
  int width = 0, height = 0, stride = 0;
  uint8_t* row(int y_from_top) const {
    return bits + static_cast<size_t>(stride) * (height - 1 - y_from_top);
  }
};

inline int stride_for(int width, int bits_per_pixel) {
  return ((width * bits_per_pixel + 31) / 32) * 4;
}

// Rectangles here are right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The main window: created hidden with a client area of width × height that the user
// cannot resize; the menu bar (menu.h) sits outside that area.
bool create_window(int width, int height, std::string& error);
void destroy_window();
bool window_exists();
void set_client_size(int width, int height);  // also resizes the WindowSurface
void set_window_title(const std::string& sjis_title);
std::string window_title();  // as last set, Shift-JIS
void show_window(bool visible);
bool window_visible();
void minimize_window();

// Full screen covers the monitor and scales the picture; the display mode is never changed.
void set_fullscreen(bool on);
bool is_fullscreen();

// How a window shows the picture: each pixel as a square of N × N screen pixels (N = 1,
// 2 or 3: sharp), or fitted to a window that the player sizes freely (smooth, its aspect
// kept, black bands beside it). Full screen always fits the monitor that way. Neither
// changes the logical screen: the client size, pointer positions and the WindowSurface
// stay in its pixels.
constexpr int kScaleToFit = 0;
void set_window_scale(int scale);  // 1, 2, 3 or kScaleToFit
int window_scale();
// The desktop's own scale for HiDPI screens (GDK_SCALE, the monitor's factor); 1 when
// there is no desktop.
int desktop_scale();

// The picture the window shows.
PixelView window_surface();
// Copies `area` of `display` (a screen-sized surface) into the WindowSurface and presents it.
void repaint_from(const PixelView& display, const Rect& area);
// Shows the WindowSurface (the whole of it, or `area`) on screen after direct drawing.
void present_window(const Rect* area = nullptr);
// Called with the area of every picture the window is shown (after direct drawing or a
// repaint), before the backend shows it: for tests and recorders that look at frames.
// Null removes it.
void set_present_observer(void (*observer)(const Rect& area));
// Keeps the WindowSurface as it is now (the screen at a saved game's snapshot). It is
// copied only when it may change: at the next window_surface() or change of the window
// (or at once with copy_now), so keeping a picture the window then goes on showing
// costs nothing.
void keep_window_picture(bool copy_now);
// The picture last kept; no bits when none was or the window had none. Valid until the
// next call of window_surface() or keep_window_picture(), or a change of the window.
PixelView kept_window_picture();
// Marks the window for repainting: a WM_PAINT is delivered once the queue is otherwise
// empty (several invalidations give one WM_PAINT). update_window delivers it now.
void invalidate_window();
void update_window();

// The screen's colour depth in bits per pixel (always at least 24 on Linux desktops).
int screen_colour_depth();

// Cursors: the standard arrow, or a picture (32-bit ARGB rows top-down) with a hotspot;
// animated cursors give several frames with their durations.
void set_standard_cursor();
struct CursorFrame {
  int width = 0, height = 0;
  const uint32_t* argb = nullptr;  // width × height, top row first
  int duration_ms = 0;
};
void set_picture_cursor(const CursorFrame* frames, int frame_count, int hotspot_x, int hotspot_y);

// Headless with --dump: writes the next numbered dump of the WindowSurface (and traces
// it). Desktop: nothing. Called at every wait for the player and once at exit.
void take_dump();
// Writes the WindowSurface as PNG or BMP. Used for headless dumps and tests.
bool save_window_picture(const std::string& path, const std::string& format, std::string& error);

// Pictures in files: JPEG data (libjpeg-turbo, from memory) decoded as an upright 24-bit
// picture. Once the header is read, `fits` is asked whether a picture of that width and
// height may be made, before the decoder sets up its own buffers for it; once decoding
// has started (a picture of several scans has then been read whole), `room` is asked
// for the picture (rows bottom-up, blue, green, red, as PixelView has them) and the rows
// are decoded into it; `room` refuses with a view without bits. False when either
// refused or the data is not a JPEG picture that can be read whole (data that ends
// before the picture does counts as unreadable; other warnings of the decoder are passed
// over); the rows then hold whatever was decoded. Never reads past the data.
bool decode_jpeg(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                 const std::function<PixelView(int width, int height)>& room);

// GIF data (FFmpeg): the first frame as an upright 24-bit picture, with `fits` and `room`
// as for decode_jpeg. False when the data is no GIF picture whose first frame can be read.
bool decode_gif(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                const std::function<PixelView(int width, int height)>& room);

}  // namespace platform

}  // namespace tavorin
