/* A sample effect plug-in: the new picture wipes in from the left in a number of steps
 * (the parameter text, 8 when empty), each shown and followed by one message pump. It
 * keeps no clock of its own, so headless runs stay on the engine's virtual clock.
 *
 * It reaches the engine through the exported functions TavoGetWindowSize,
 * TavoRefreshWindow and TavoDoEvents; when the engine does not export them it draws no
 * steps and leaves the end to the engine. The last call's arguments are kept in
 * simplefx_last_call for tests. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

#include "tavorin/plugin_effect.h"

struct SimplefxCall {
  int32_t calls;
  TavoSurface window, display, scene;
  int32_t rect[4];
  int32_t duration;
  char parameters[256];
};
__attribute__((visibility("default"))) struct SimplefxCall simplefx_last_call;

typedef void (*WindowSizeProc)(int*, int*);
typedef void (*RefreshProc)(void);
typedef int (*DoEventsProc)(void);

static void record(TavoSurface window, TavoSurface display, TavoSurface scene, const int32_t* rect,
                   const char* parameters, int32_t duration) {
  simplefx_last_call.calls++;
  simplefx_last_call.window = window;
  simplefx_last_call.display = display;
  simplefx_last_call.scene = scene;
  memcpy(simplefx_last_call.rect, rect, sizeof simplefx_last_call.rect);
  simplefx_last_call.duration = duration;
  strncpy(simplefx_last_call.parameters, parameters, sizeof simplefx_last_call.parameters - 1);
}

static void copy_columns(uint8_t* display, const uint8_t* scene, int stride, int height,
                         const int32_t* rect, int from, int to) {
  for (int y = rect[1]; y <= rect[3]; ++y) {
    size_t row = (size_t)stride * (size_t)(height - 1 - y);
    memcpy(display + row + 3 * from, scene + row + 3 * from, 3 * (size_t)(to - from));
  }
}

__attribute__((visibility("default"))) int Effect(TavoSurface window, TavoSurface display,
                                                  TavoSurface scene, uint8_t* display_bits,
                                                  uint8_t* scene_bits, int32_t* rect,
                                                  const char* parameters, int32_t duration) {
  record(window, display, scene, rect, parameters, duration);
  WindowSizeProc window_size = (WindowSizeProc)dlsym(RTLD_DEFAULT, "TavoGetWindowSize");
  RefreshProc refresh = (RefreshProc)dlsym(RTLD_DEFAULT, "TavoRefreshWindow");
  DoEventsProc do_events = (DoEventsProc)dlsym(RTLD_DEFAULT, "TavoDoEvents");
  if (!window_size || !refresh) return 0;
  int width = 0, height = 0;
  window_size(&width, &height);
  int stride = ((width * 24 + 31) / 32) * 4;
  int steps = atoi(parameters);
  if (steps <= 0) steps = 8;
  int span = rect[2] - rect[0] + 1;
  for (int s = 1; s <= steps; ++s) {
    copy_columns(display_bits, scene_bits, stride, height, rect, rect[0] + span * (s - 1) / steps,
                 rect[0] + span * s / steps);
    refresh();
    if (do_events) do_events();
  }
  return 0;
}
