// The state of the main window that both backends share: its size, title, flags and
// the WindowSurface, the picture it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tavorin {

namespace platform {

struct WindowState {
  bool exists = false;
  bool visible = false;
  bool fullscreen = false;
  int width = 640, height = 480;  // the client area, the logical screen
  int scale = 1;                  // screen pixels per pixel, or kScaleToFit
  std::string title;              // Shift-JIS
  std::vector<uint8_t> surface;   // bottom-up BGR rows, `stride` bytes each
  int stride = 0;
};
extern WindowState window;

// Makes a black WindowSurface of the window's size.
void reset_window_surface();
// The WindowSurface for reading only: a picture kept by keep_window_picture stays uncopied.
PixelView window_surface_as_it_is();

}  // namespace platform

}  // namespace tavorin
