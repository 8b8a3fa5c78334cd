// The desktop backend's life: GTK start-up, the real clock, and the message pump.
#include "platform/gtk/gtk_backend.h"

#include <time.h>

#include <algorithm>

#include "platform/common/audio_pass.h"

namespace tavorin {

namespace platform {

namespace {

GtkBackend the_gtk_backend;

// A pump handles what is pending but never waits, and a flood of events (a fast
// mouse) cannot keep it from returning to the engine.
constexpr int kMaxEventsPerPump = 64;

}  // namespace

GtkBackend& gtk() { return the_gtk_backend; }
Backend& gtk_backend() { return the_gtk_backend; }

bool GtkBackend::start(const HeadlessOptions&, std::string& error) {
  g_set_prgname("tavorin");
  // The picture is drawn with cairo, never with OpenGL; not probing for GL saves a
  // large part of the start-up time. A value the user set stays.
  g_setenv("GDK_GL", "disable", FALSE);
  if (!gtk_init_check(nullptr, nullptr)) {
    error = "cannot open the display (is DISPLAY or WAYLAND_DISPLAY set?)";
    return false;
  }
  // F10 belongs to the engine (function-key buttons), not to the menu bar.
  g_object_set(gtk_settings_get_default(), "gtk-menu-bar-accel", "", nullptr);
  set_audio_pass_threaded(true);
  return true;
}

void GtkBackend::stop() {
  set_audio_pass_threaded(false);
  close_audio_output();
  destroy_window();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

uint32_t GtkBackend::now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000 +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000);
}

void GtkBackend::sleep_ms(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// One blocking turn of the main loop: it returns once a source has been dispatched,
// an event of the window or the time-out added here.
void GtkBackend::wait_for_input(uint32_t ms) {
  bool timed_out = false;
  guint timeout = g_timeout_add(
      ms,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &timed_out);
  g_main_context_iteration(nullptr, TRUE);
  if (!timed_out) g_source_remove(timeout);
}

void GtkBackend::pump_input() {
  for (int i = 0; i < kMaxEventsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  if (menu_dirty_) rebuild_menu_bar();
  poll_gamepads();
}

// GTK draws into whatever visual the screen has, so the engine never needs to refuse
// a screen for its depth.
int GtkBackend::colour_depth() {
  GdkScreen* screen = gdk_screen_get_default();
  int depth = screen ? gdk_visual_get_depth(gdk_screen_get_system_visual(screen)) : 24;
  return std::max(depth, 24);
}

}  // namespace platform

}  // namespace tavorin
