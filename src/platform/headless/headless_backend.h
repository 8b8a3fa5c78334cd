// The headless backend: no window on screen and no device, a virtual clock, input from
// the events file, answers for the boxes, and picture dumps.
#pragma once

#include <cstdio>
#include <deque>

#include "platform/common/backend.h"
#include "platform/headless/events_file.h"

namespace tavorin {

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  BackendKind kind() const override { return BackendKind::Headless; }
  ProgramPermission program_permission() const override { return options_.programs; }
  bool start(const HeadlessOptions& options, std::string& error) override;
  void stop() override;

  uint32_t now_ms() override { return static_cast<uint32_t>(clock_us_ / 1000); }
  void sleep_ms(uint32_t ms) override;
  void pump_input() override;
  uint32_t pass_random_seed() override;

  bool create_window(std::string&) override { return true; }
  void destroy_window() override {}
  void client_size_changed() override {}
  void title_changed() override {}
  void visibility_changed() override {}
  void minimize() override {}
  void fullscreen_changed() override {}
  void present(const Rect&) override {}
  int colour_depth() override { return 24; }
  void set_cursor(const CursorFrame*, int, int, int) override {}
  void menu_changed() override {}
  void warp_pointer(int, int) override {}

  BoxAnswer message_box(const std::string& title, const std::string& text, BoxButtons buttons,
                        BoxIcon icon) override;
  std::optional<std::string> input_text_dialog(const std::string& title, const std::string& prompt,
                                               const std::string& initial, int max_bytes,
                                               const InputDialogSize& size) override;
  std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                                 const std::function<void(int, int)>& on_change) override;
  std::optional<int> list_dialog(const std::string& title, const std::vector<std::string>& items,
                                 int selected, const std::vector<std::string>& pictures) override;

  void show_text_field() override;
  std::string read_text_field() override;
  void write_text_field() override {}
  void focus_text_field() override {}
  void hide_text_field() override {}

  // The check box starts clear; `check 1009` in the events ticks it.
  void show_debug_window() override { debug_checked_ = false; }
  void debug_text_changed() override {}
  bool debug_check_box() override { return debug_checked_; }
  void hide_debug_window() override { debug_checked_ = false; }

  void player_wait_begins(PlayerWait kind, int auto_x, int auto_y) override;
  void player_wait_ends() override;
  void take_dump() override;
  bool open_audio_output() override { return true; }
  // The sound up to now is mixed before the sources go.
  void close_audio_output() override;

  void set_time_limit_handler(void (*handler)()) { time_limit_handler_ = handler; }

 private:
  void advance_us(uint64_t us);
  void release_due_events();
  void release(const ScriptedEvent& event);
  void tick_check_box(const ScriptedEvent& event);
  void end_run_as_closed();
  void end_run_when_input_used_up();
  bool events_used_up() const;
  // The mix of every whole millisecond up to `us`, each followed by the audio pass.
  void mix_until(uint64_t us);
  void mix_frames(uint64_t frames);
  bool open_wav_output(const std::string& path, std::string& error);
  void write_wav_data(const int16_t* samples, size_t frames);
  void finish_wav_output();
  // The next answer for a box or dialog, or nothing when none waits (or the run is
  // ending, when every box takes its default).
  std::optional<ScriptedAnswer> next_answer();

  HeadlessOptions options_;
  uint64_t clock_us_ = 0;
  std::deque<ScriptedEvent> pending_;
  std::deque<ScriptedAnswer> answers_;
  uint64_t events_end_us_ = 0;  // the events file's last wait ends here
  bool ending_ = false;         // WM_CLOSE posted because the events were used up
  int player_waits_open_ = 0;   // a wait can open another (the system menu in a click wait)
  bool time_limit_called_ = false;
  void (*time_limit_handler_)() = nullptr;
  int dump_count_ = 0;
  bool debug_checked_ = false;
  std::optional<uint32_t>
      scripted_seed_;          // the events file's `seed`, until the first pass takes it
  uint64_t mixed_frames_ = 0;  // frames of the mix rendered since the run began
  FILE* audio_out_ = nullptr;
  uint64_t audio_out_bytes_ = 0;  // of sound data written to audio_out_
};

HeadlessBackend& headless();

}  // namespace platform

}  // namespace tavorin
