// The desktop backend: a GTK window with the menu bar, native dialogs, SDL2 audio.
//
// GTK calls back into this backend only through the functions in gtk_*.cpp; each of
// them turns what happened into messages of the shared queue and returns. The engine's
// window procedure runs only when the engine dispatches, never inside a GTK callback,
// so no C++ exception can cross a GTK frame.
#pragma once

#include <gtk/gtk.h>

#include <atomic>
#include <vector>

#include "platform/common/backend.h"

namespace tavorin {

namespace platform {

class GtkBackend final : public Backend {
 public:
  BackendKind kind() const override { return BackendKind::Gtk; }
  // The player decides, once for each game.
  ProgramPermission program_permission() const override { return ProgramPermission::Ask; }
  bool start(const HeadlessOptions& options, std::string& error) override;
  void stop() override;

  uint32_t now_ms() override;
  void sleep_ms(uint32_t ms) override;
  void wait_for_input(uint32_t ms) override;
  void pump_input() override;
  uint32_t pass_random_seed() override;
  // The engine's clock in microseconds while the session is recorded.
  uint64_t session_clock_us() const { return clock_us_; }

  bool create_window(std::string& error) override;
  void destroy_window() override;
  void client_size_changed() override;
  void title_changed() override;
  void visibility_changed() override;
  void minimize() override;
  void fullscreen_changed() override;
  void scale_changed() override;
  int desktop_scale() override;
  void present(const Rect& area) override;
  void flush_display() override;
  int colour_depth() override;
  void set_cursor(const CursorFrame* frames, int frame_count, int hotspot_x,
                  int hotspot_y) override;
  // The engine changed the model: the bar is rebuilt now, as the Windows menu calls
  // show their change at once. A GTK callback only marks it for the next pump.
  void menu_changed() override { rebuild_menu_bar(); }
  void mark_menu_stale() { menu_dirty_ = true; }
  void warp_pointer(int x, int y) override;
  void open_menu_bar() override;
  bool pad_action_in_native_window(int action) override;

  BoxAnswer message_box(const std::string& title, const std::string& text, BoxButtons buttons,
                        BoxIcon icon) override;
  std::optional<std::string> input_text_dialog(const std::string& title, const std::string& prompt,
                                               const std::string& initial, int max_bytes,
                                               const InputDialogSize& size) override;
  std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                                 const std::function<void(int, int)>& on_change) override;
  std::optional<int> list_dialog(const std::string& title, const std::vector<std::string>& items,
                                 int selected, const std::vector<std::string>& pictures) override;
  std::optional<std::string> choose_folder_dialog(const std::string& title) override;

  void show_text_field() override;
  std::string read_text_field() override;
  void write_text_field() override;
  void focus_text_field() override;
  void hide_text_field() override;
  bool text_field_has_focus() const;
  // A modal dialog runs its own loop: the pads work in it meanwhile.
  void dialog_opened(GtkWidget* dialog);
  void dialog_closed(GtkWidget* dialog);

  void show_debug_window() override;
  void debug_text_changed() override;
  bool debug_check_box() override;
  void set_debug_check_box(bool checked) override;
  void debug_check_box_toggled();
  void hide_debug_window() override;
  void debug_window_closed_by_user();

  void set_clipboard_text(const std::string& utf8) override;

  void player_wait_begins(PlayerWait kind, int, int) override;
  void player_wait_ends() override;
  void take_dump() override;
  bool open_audio_output() override;
  void close_audio_output() override;

  // Used by the GTK callbacks.
  struct Placement {
    double scale = 1, x = 0, y = 0;  // the picture's scale and offset in the drawing area
    bool sharp = true;               // each pixel a whole number of screen pixels
  };
  Placement placement() const;
  void picture_allocated();
  void paint(cairo_t* cr);
  void pointer_at(double widget_x, double widget_y);
  // False when the key belongs to a GTK widget (the text field) rather than the engine.
  bool key_event(const GdkEventKey* event, bool down);
  void scroll(const GdkEventScroll* event);
  void window_state(const GdkEventWindowState* event);
  void next_cursor_frame();

 private:
  struct PictureSize {
    int width = 0, height = 0;
  };
  void connect_signals();
  // The recorded session's clock: it moves by `us` and is held back to real time.
  void advance_clock_us(uint64_t us);
  // A pause of the toolkit's own (waiting for a frame) that the engine's clock ignores.
  void pause_real_ms(uint32_t ms);
  bool live_reload_key(const GdkEventKey* event, bool down);
  int device_scale() const;  // screen pixels per GTK unit
  PictureSize picture_size(int scale) const;
  void apply_window_size();
  void set_fitted_minimum();
  void place_text_field();
  void apply_fullscreen();
  void rebuild_menu_bar();
  void trace_menu_bar_texts();
  void reset_picture();
  void copy_to_picture(const Rect& area);
  GtkWindow* dialog_parent() const;
  void clear_cursor_frames();
  void start_gamepads();
  void stop_gamepads();
  void poll_gamepads();
  // A wait for input of `ms` shortened so that a plugged-in pad is still looked at
  // every few milliseconds (it wakes no main loop by itself).
  uint32_t pad_wait_limit(uint32_t ms) const;
  void open_menu_bar_when_shown();
  bool pad_action_in_menu(GtkWidget* menu, int action);
  bool pad_action_in_dialog(GtkWidget* dialog, int action);

  bool session_clock_ = false;  // --record or --author: the clock of a headless run
  bool author_ = false;
  bool debug_checked_ = false;  // the step box as a recorded session's engine sees it
  // Only the engine's thread moves it; the audio thread may read it (a traced event).
  std::atomic<uint64_t> clock_us_{0};
  uint64_t real_start_us_ = 0;  // the real time at which the session clock was 0
  bool was_replaying_ = false;
  std::string dump_dir_, dump_format_;
  int dump_count_ = 0;
  GtkWidget* window_ = nullptr;
  GtkWidget* overlay_ = nullptr;  // the picture, and the menu bar over it in full screen
  GtkWidget* column_ = nullptr;   // the menu bar above the picture in a window
  GtkWidget* drawing_ = nullptr;
  GtkWidget* menu_bar_ = nullptr;
  cairo_surface_t* picture_ = nullptr;
  bool menu_dirty_ = false;
  std::string traced_menu_texts_;
  bool draw_pending_ = false;                 // presented but not painted yet
  bool fit_size_pending_ = false;             // a fitted window has not reached its start size
  int fitted_width_ = 0, fitted_height_ = 0;  // a fitted window's size before full screen
  double scroll_total_ = 0;
  bool ctrl_[2] = {}, alt_[2] = {}, shift_[2] = {};
  std::vector<GdkCursor*> cursor_frames_;
  std::vector<int> cursor_durations_;
  size_t cursor_frame_ = 0;
  guint cursor_timer_ = 0;
  uint32_t audio_device_ = 0;
  GtkWidget* text_field_ = nullptr;
  GtkStyleProvider* text_field_style_ = nullptr;
  int text_field_font_px_ = 0;
  GtkWidget* debug_window_ = nullptr;
  GtkWidget* debug_text_ = nullptr;
  GtkWidget* debug_check_ = nullptr;
  bool menu_bar_asked_ = false;  // a pad's menu button waits for the bar to be shown
  uint32_t menu_bar_deadline_ = 0;
  std::vector<GtkWidget*> dialogs_;  // the modal dialogs open, the innermost last
  guint dialog_poll_ = 0;
};

GtkBackend& gtk();

}  // namespace platform

}  // namespace tavorin
