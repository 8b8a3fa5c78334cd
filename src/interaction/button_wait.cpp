// The button wait: the button under the pointer is highlighted, and a click, a key, the
// wheel, the right click, the time-out or the area line ends the wait with its result.
#include <optional>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "interaction/auto_mode.h"
#include "interaction/button_keys.h"
#include "interaction/buttons.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/lookback_hooks.h"
#include "text/text_window.h"
#include "text/window_compose.h"

namespace tavorin {

namespace {

// Runs one button wait from its preparation to its result code. run() sets the start state and
// then hands over to loop(), which checks the conditions that need no input and calls pass() for
// one message at a time until something yields a result. An empty optional from pass() means go
// on, while one from loop() means the time ran out, which run() turns into its own code. Results
// found in the loop go through finish(), which stores the elapsed time; hovered_ carries the
// button from pointer moves to clicks and keys.
constexpr int kRightClick = -1, kWheelAway = -2, kWheelTowards = -3, kAreaLeft = -4;
constexpr int kTimeOutWithWheel = -5, kSkipChanged = -60, kAutoChanged = -61;
constexpr int kGlobalFilesAfterMs = 1000;

class ButtonWait {
 public:
  explicit ButtonWait(ButtonWaitMode mode) : mode_(mode) {}
  int run();

 private:
  bool text_mode() const { return mode_ == ButtonWaitMode::Text; }
  void prepare();
  bool text_mode_skips() const;
  void auto_point(int& x, int& y) const;
  bool time_is_up();
  std::optional<int> loop();
  std::optional<int> pass();
  std::optional<int> pointer_moved(const platform::Message& m);
  void hover(int index);
  bool left_area(int y) const;
  void page_clean_up();
  int finish(int result);

  ButtonWaitMode mode_;
  bool skip_at_start_ = false, auto_at_start_ = false;
  // Whether the wait drew text buttons; without them a click or the wheel leaves the page alone.
  bool text_buttons_ = false;
  int hovered_ = -1;
  uint32_t t0_ = 0;
  bool global_files_written_ = false;
  bool waited_for_voice_ = false;
  ButtonKeys keys_;
};

void ButtonWait::prepare() {
  // Taken before the switch below clears the flags, so that under getskipoff a flag cleared here
  // counts as a change too.
  skip_at_start_ = input.skip_mode;
  auto_at_start_ = input.automode_on;
  platform::Message m;
  switch (mode_) {
    case ButtonWaitMode::Normal:
      if (!buttons.no_window_erase) hide_window_for_change();
      input.skip_mode = false;
      break;
    case ButtonWaitMode::Choice:
      input.skip_mode = false;
      platform::peek_message(m, true, platform::WM_COMMAND, platform::WM_COMMAND);
      break;
    case ButtonWaitMode::Text:
      // A button release already in the queue cancels skip and auto mode. It has to be looked for
      // here, before the discards below drop it.
      if (platform::peek_message(m, false, platform::WM_LBUTTONUP, platform::WM_LBUTTONUP) ||
          platform::peek_message(m, false, platform::WM_RBUTTONUP, platform::WM_RBUTTONUP))
        input.skip_mode = input.automode_on = false;
      break;
  }
  discard_click_messages();
  platform::discard_messages(platform::WM_RBUTTONUP);
  platform::pump_messages();
  // Cleared after the pump, so that a click from before the wait cannot end it in the first pass.
  input.left_click = input.right_click = false;
  text_buttons_ = show_buttons_at_rest();
}

bool ButtonWait::text_mode_skips() const {
  // Autoclick holds back skip mode but not the skip key.
  return text_mode() && ((input.skip_mode && !input.autoclick_on) || skip_key_down());
}

// --auto chooses the first button the keyboard could reach; without one it clicks where
// the pointer is.
void ButtonWait::auto_point(int& x, int& y) const {
  x = y = -1;
  for (int i = 0; i < static_cast<int>(buttons.ButtonTable.size()); ++i)
    if (button_reachable(i)) {
      button_target_point(i, x, y);
      return;
    }
}

int ButtonWait::run() {
  prepare();
  // Leaves before the clock starts, so btn_timer_result keeps its earlier value.
  if (text_mode_skips() || !platform::window_exists()) return 0;
  int x, y;
  auto_point(x, y);
  platform::player_wait_begins(platform::PlayerWait::Button, x, y);
  // The highlight changes only on a pointer move, so one is posted to light the button under a
  // pointer at rest.
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
  t0_ = platform::now_ms();
  std::optional<int> result = loop();
  platform::player_wait_ends();
  if (result) return *result;
  input_hooks.write_global_files();
  // A time-out stores the set time itself, not the slightly larger time measured.
  buttons.btn_timer_result = buttons.btn_time;
  // With the wheel in use -2 already means a turn away, so the time-out answers -5 instead.
  return input.use_wheel ? kTimeOutWithWheel : kWheelAway;
}

// Past btn_time: with btntime2 the time also waits for the voice on channel 0 to end,
// and the channel it waited for is stopped once its end has come.
bool ButtonWait::time_is_up() {
  if (!buttons.btn_time_voice) return true;
  // With btn_time 2000 and a voice that ends at 3500 ms, this is asked on every pass after 2000
  // and lets the wait end just after 3500.
  if (channel_is_playing(0)) {
    waited_for_voice_ = true;
    return false;
  }
  if (waited_for_voice_) play_channel_file(0, std::string(), false);
  return true;
}

// The result that ends the wait, or none when the time ran out.
std::optional<int> ButtonWait::loop() {
  for (;;) {
    if (buttons.getskipoff && input.skip_mode != skip_at_start_) return finish(kSkipChanged);
    if (buttons.getskipoff && input.automode_on != auto_at_start_) return finish(kAutoChanged);
    if (text_mode_skips() || program.reset_requested) return finish(0);
    int elapsed = platform::elapsed_ms(t0_);
    // Written once in a wait and only after a full second, so that quick clicks do not cost a file
    // write.
    if (!global_files_written_ && elapsed > kGlobalFilesAfterMs) {
      global_files_written_ = true;
      input_hooks.write_global_files();
    }
    // The order of the tests matters: time_is_up() may stop the channel, so it must not run before
    // btn_time has passed.
    if (buttons.btn_time >= 0 && elapsed > buttons.btn_time && time_is_up()) return std::nullopt;
    if (text_mode() && input.automode_on && automode_due(t0_)) return finish(0);
    if (text_mode() && input.autoclick_on && elapsed >= input.autoclick_ms) return finish(0);
    if (std::optional<int> result = pass()) return result;
  }
}

// One message and what follows from it: a result when the wait ends.
std::optional<int> ButtonWait::pass() {
  platform::Message m;
  const platform::Message* handled = pump_and_keep_message(m);
  // Moves come first, so that the key, click and hover checks below use the button now under the
  // pointer.
  if (handled && m.id == platform::WM_MOUSEMOVE)
    if (std::optional<int> result = pointer_moved(m)) return result;
  if (int code = button_key_result(keys_, handled, hovered_)) return finish(code);
  // With btn_down the press itself counts, and so does a button that is held without a message in
  // this pass.
  bool pressed = buttons.btn_down && (platform::key_down(platform::VK_LBUTTON) ||
                                      (handled && m.id == platform::WM_LBUTTONDOWN));
  if (input.left_click || pressed) {
    input.left_click = false;
    page_clean_up();
    // A click beside every button gives 0.
    return finish(hovered_ >= 0 ? buttons.ButtonTable[hovered_].value : 0);
  }
  if (input.use_wheel && handled && m.id == platform::WM_MOUSEWHEEL) {
    page_clean_up();
    return finish(platform::wheel_delta(m) > 0 ? kWheelAway : kWheelTowards);
  }
  if (input.right_click) {
    input.right_click = false;
    page_clean_up();
    return finish(kRightClick);
  }
  // Buttons with values from hover_lo to hover_hi are chosen by hovering alone: with 3 and 5,
  // reaching button 4 returns 4. The page is not cleared in this case.
  if (hovered_ >= 0 && buttons.hover_lo > 0) {
    int value = buttons.ButtonTable[hovered_].value;
    if (value >= buttons.hover_lo && value <= buttons.hover_hi) return finish(value);
  }
  animate_pictures();
  return std::nullopt;
}

bool ButtonWait::left_area(int y) const {
  int line = buttons.btn_area;
  // The line itself is still inside: with 100, y = 99 ends the wait and 100 does not; with -400, y
  // = 401 ends it and 400 does not.
  return (line > 0 && y < line) || (line < 0 && y > -line);
}

std::optional<int> ButtonWait::pointer_moved(const platform::Message& m) {
  if (left_area(m.y)) {
    if (!buttons.no_window_erase) run_effect(1, 0, std::string(), nullptr);
    // Only clears the page; unlike page_clean_up() it does not commit it to the lookback.
    if (text_buttons_ && mode_ != ButtonWaitMode::Choice) clear_text_page();
    return finish(kAreaLeft);
  }
  hover(hovered_button(m.x, m.y));
  return std::nullopt;
}

void ButtonWait::hover(int index) {
  // Moves within one button stop here, so its highlight string is not applied again and nothing is
  // redrawn.
  if (index == hovered_) return;
  if (hovered_ >= 0) set_button_highlight(hovered_, false);
  hovered_ = index;
  if (index >= 0) set_button_highlight(index, true);
  // Shown once after both switches, so the old highlight goes and the new one comes in the same
  // update.
  show_marked_changes();
}

// A click, the wheel or the right click after text buttons: the page is done with.
void ButtonWait::page_clean_up() {
  if (!text_buttons_ || mode_ == ButtonWaitMode::Choice) return;
  clear_text_page();
  lookback_commit_page();
}

int ButtonWait::finish(int result) {
  buttons.btn_timer_result = platform::elapsed_ms(t0_);
  return result;
}

}  // namespace

int button_wait(ButtonWaitMode mode) { return ButtonWait(mode).run(); }

}  // namespace tavorin
