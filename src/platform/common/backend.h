// What a backend provides: the parts of the platform that differ between the desktop
// and a headless run. The shared code (queue, timers, window picture, menu model)
// calls these hooks; engine code never sees them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace tavorin {

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual BackendKind kind() const = 0;
  virtual ProgramPermission program_permission() const = 0;
  virtual bool start(const HeadlessOptions& options, std::string& error) = 0;
  virtual void stop() = 0;

  virtual uint32_t now_ms() = 0;
  virtual void sleep_ms(uint32_t ms) = 0;
  // Sleeps until native input arrives or `ms` have passed.
  virtual void wait_for_input(uint32_t ms) { sleep_ms(ms); }
  // Called at the top of every peek_message: moves due input into the queue.
  virtual void pump_input() = 0;
  // The seed for the random numbers of an engine pass.
  virtual uint32_t pass_random_seed() { return now_ms(); }

  // The window. The shared window state (window_state.h) already holds the new values
  // when these are called.
  virtual bool create_window(std::string& error) = 0;
  virtual void destroy_window() = 0;
  virtual void client_size_changed() = 0;
  virtual void title_changed() = 0;
  virtual void visibility_changed() = 0;
  virtual void minimize() = 0;
  virtual void fullscreen_changed() = 0;
  virtual void scale_changed() {}
  virtual int desktop_scale() { return 1; }
  virtual void present(const Rect& area) = 0;
  // update_window: what has been presented reaches the screen before it returns.
  virtual void flush_display() {}
  virtual int colour_depth() = 0;
  // frame_count 0 = the standard arrow.
  virtual void set_cursor(const CursorFrame* frames, int frame_count, int hotspot_x,
                          int hotspot_y) = 0;
  virtual void menu_changed() = 0;
  virtual void warp_pointer(int x, int y) = 0;
  // A pad's menu-bar button: the desktop opens the bar's first menu once it is shown.
  virtual void open_menu_bar() {}
  // While a native menu or modal dialog is open the pad works there instead: true when it
  // took the press.
  virtual bool pad_action_in_native_window(int /*PadAction*/) { return false; }

  virtual BoxAnswer message_box(const std::string& title, const std::string& text,
                                BoxButtons buttons, BoxIcon icon) = 0;
  virtual std::optional<std::string> input_text_dialog(const std::string& title,
                                                       const std::string& prompt,
                                                       const std::string& initial, int max_bytes,
                                                       const InputDialogSize& size) = 0;
  virtual std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                                         const std::function<void(int, int)>& on_change) = 0;
  virtual std::optional<int> list_dialog(const std::string& title,
                                         const std::vector<std::string>& items, int selected,
                                         const std::vector<std::string>& pictures) = 0;
  virtual std::optional<std::string> choose_folder_dialog(const std::string&) {
    return std::nullopt;
  }

  // The text field; the shared state (text_field_state.h) holds its place and text.
  virtual void show_text_field() = 0;
  virtual std::string read_text_field() = 0;  // Shift-JIS
  virtual void write_text_field() = 0;
  virtual void focus_text_field() = 0;
  virtual void hide_text_field() = 0;

  // The debug window; the shared state (debug_window.h) holds its text.
  virtual void show_debug_window() = 0;
  virtual void debug_text_changed() = 0;
  virtual bool debug_check_box() = 0;
  // A recorded session's tick of the step box, handed over at its pump.
  virtual void set_debug_check_box(bool) {}
  virtual void hide_debug_window() = 0;

  // The desktop's clipboard takes the text (UTF-8); a headless run has no clipboard.
  virtual void set_clipboard_text(const std::string&) {}

  virtual void player_wait_begins(PlayerWait kind, int auto_x, int auto_y) = 0;
  virtual void player_wait_ends() = 0;
  virtual void take_dump() = 0;
  virtual bool open_audio_output() = 0;
  virtual void close_audio_output() = 0;
};

// The running backend; the headless one until start_backend chooses.
Backend& backend();
Backend& headless_backend();
// The desktop backend, from the desktop module (opened at the first call). nullptr with
// `error` when the module cannot be opened.
Backend* desktop_backend(std::string& error);

// What the desktop module exports: extern "C" Backend* tavorin_desktop_backend().
inline constexpr char kDesktopBackendEntry[] = "tavorin_desktop_backend";

}  // namespace platform

}  // namespace tavorin
