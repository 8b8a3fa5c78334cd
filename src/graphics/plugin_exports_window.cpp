// The exports through which plug-ins reach the window, the screen and the settings.
#include <cstring>
#include <string>

#include "engine/program.h"
#include "graphics/graphics_hooks.h"
#include "graphics/plugin_boundary.h"
#include "graphics/surface.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"
#include "tavorin/plugin_exports.h"

using namespace tavorin;

namespace {

// The face cut to the buffer at a character boundary.
size_t face_bytes(const std::string& face) {
  size_t n = 0;
  while (!platform::text_ends_at(face, n)) {
    const size_t length = platform::is_sjis_lead(static_cast<unsigned char>(face[n])) &&
                                  !platform::text_ends_at(face, n + 1)
                              ? 2
                              : 1;
    if (n + length > TAVO_FACE_NAME_SIZE - 1) break;
    n += length;
  }
  return n;
}

}  // namespace

extern "C" {

// Handles what waits, as long as the window is not closing; an exit it causes is kept
// for after the plug-in returns, and the plug-in is told to stop.
TAV_ENGINE_EXPORT int32_t TavoDoEvents(void) {
  return export_call(1, [] {
    while (!program.closing && platform::pump_messages_no_pause() != 0) {
    }
    return program.closing ? 1 : 0;
  });
}

TAV_ENGINE_EXPORT TavoSurface TavoGetDestDC(void) { return surface_handle(screen.DisplaySurface); }
TAV_ENGINE_EXPORT TavoSurface TavoGetSrcDC(void) { return surface_handle(screen.SceneSurface); }
TAV_ENGINE_EXPORT TavoWindow TavoGetWindow(void) { return plugin_window_handle(); }

TAV_ENGINE_EXPORT void TavoGetWindowSize(int32_t* width, int32_t* height) {
  if (width) *width = ScreenWidth();
  if (height) *height = ScreenHeight();
}

TAV_ENGINE_EXPORT void TavoRefreshWindow(void) {
  export_call([] {
    Surface& display = screen.DisplaySurface;
    if (display.has_picture())
      platform::repaint_from(display.view(), {0, 0, ScreenWidth(), ScreenHeight()});
  });
}

TAV_ENGINE_EXPORT void TavoGetFontType(char* face, int32_t* index) {
  export_call([&] {
    const std::string chosen = graphics_hooks.chosen_face();
    if (face) {
      const size_t n = face_bytes(chosen);
      std::memcpy(face, chosen.data(), n);
      face[n] = '\0';
    }
    const int position = graphics_hooks.font_menu_index(chosen);
    if (index && position >= 0) *index = position;
  });
}

}  // extern "C"
