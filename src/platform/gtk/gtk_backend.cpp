// The desktop backend's life: GTK start-up, the real clock, and the message pump.
#include "platform/gtk/gtk_backend.h"

#include <time.h>

#include <algorithm>

#include "platform/common/audio_pass.h"
#include "platform/common/game_identity.h"
#include "platform/common/input_record.h"
#include "platform/common/window_dumps.h"
#include "platform/files.h"
#include "platform/session.h"

namespace tavorin {

namespace platform {

namespace {

GtkBackend the_gtk_backend;

// A pump handles what is pending but never waits, and a flood of events (a fast
// mouse) cannot keep it from returning to the engine.
constexpr int kMaxEventsPerPump = 64;
// A message pump costs the recorded session's clock what it costs a headless run's.
constexpr uint64_t kPumpCostUs = 100;
// The session clock keeps up with real time after a slow moment (a picture decoded, a
// pause of the toolkit) by skipping sleeps, but forgets a lag longer than this (a
// dialog left open), so that the game never races to catch up with it.
constexpr uint64_t kMostLagUs = 100'000;

uint64_t real_clock_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

void sleep_real_us(uint64_t us) {
  timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

uint64_t session_clock() { return the_gtk_backend.session_clock_us(); }

}  // namespace

GtkBackend& gtk() { return the_gtk_backend; }

// The desktop module's one export.
extern "C" __attribute__((visibility("default"))) Backend* tavorin_desktop_backend() {
  return &the_gtk_backend;
}

bool GtkBackend::start(const HeadlessOptions& options, std::string& error) {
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
  dump_dir_ = options.dump_dir;
  dump_format_ = options.dump_format;
  if (!dump_dir_.empty() && !make_folders(dump_dir_, 0755)) {
    error = "cannot create the dump folder " + dump_dir_;
    return false;
  }
  author_ = options.author;
  session_clock_ = author_ || !options.record_file.empty();
  if (session_clock_) {
    clock_us_ = 0;
    real_start_us_ = real_clock_us();
    if (!options.record_file.empty() && !write_file_atomic(options.record_file, "")) {
      error = "cannot write the record " + options.record_file;
      return false;
    }
    start_input_record(options.record_file, session_clock);
  }
  return true;
}

void GtkBackend::stop() {
  stop_input_record();
  set_audio_pass_threaded(false);
  close_audio_output();
  destroy_window();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

uint32_t GtkBackend::now_ms() {
  if (session_clock_) return static_cast<uint32_t>(clock_us_ / 1000);
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000 +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000);
}

void GtkBackend::advance_clock_us(uint64_t us) {
  uint64_t clock = clock_us_ += us;
  bool replaying = live_replay_running();
  if (replaying) {
    was_replaying_ = true;
    return;  // instant: the replay runs on the clock alone
  }
  uint64_t now = real_clock_us();
  if (was_replaying_) {
    was_replaying_ = false;
    real_start_us_ = now - clock;  // live again from here
  }
  uint64_t real = now - real_start_us_;
  if (clock > real)
    sleep_real_us(clock - real);
  else if (real - clock > kMostLagUs)
    real_start_us_ = now - clock - kMostLagUs;
}

void GtkBackend::pause_real_ms(uint32_t ms) { sleep_real_us(static_cast<uint64_t>(ms) * 1000); }

uint32_t GtkBackend::pass_random_seed() {
  if (!session_clock_) return now_ms();
  return recorded_pass_seed(static_cast<uint32_t>(real_clock_us() / 1000), now_ms());
}

void GtkBackend::sleep_ms(uint32_t ms) {
  if (session_clock_) return advance_clock_us(static_cast<uint64_t>(ms) * 1000);
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// One blocking turn of the main loop: it returns once a source has been dispatched,
// an event of the window or the time-out added here.
void GtkBackend::wait_for_input(uint32_t ms) {
  ms = pad_wait_limit(ms);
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
  if (session_clock_) advance_clock_us(kPumpCostUs);
  for (int i = 0; i < kMaxEventsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  if (menu_dirty_) rebuild_menu_bar();
  poll_gamepads();
  release_recorded_input();
}

void GtkBackend::player_wait_begins(PlayerWait kind, int, int) {
  take_dump();
  record_wait_begins(kind);
}

void GtkBackend::player_wait_ends() { record_wait_ends(); }

void GtkBackend::take_dump() { dump_window_picture(dump_dir_, dump_format_, dump_count_); }

// GTK draws into whatever visual the screen has, so the engine never needs to refuse
// a screen for its depth.
int GtkBackend::colour_depth() {
  GdkScreen* screen = gdk_screen_get_default();
  int depth = screen ? gdk_visual_get_depth(gdk_screen_get_system_visual(screen)) : 24;
  return std::max(depth, 24);
}

}  // namespace platform

}  // namespace tavorin
