// The headless backend: the virtual clock, scripted input released by virtual time,
// the end of a run when the events are used up, and dumps.
#include "platform/headless/headless_backend.h"

#include <cstdio>

#include "platform/common/debug_window_state.h"
#include "platform/common/game_identity.h"
#include "platform/common/gamepad_map.h"
#include "platform/common/message_state.h"
#include "platform/common/window_dumps.h"
#include "platform/common/window_state.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

namespace {

// Every message pump costs this much virtual time, so a loop that only pumps still
// sees the clock move (and ends, or reaches --max-ms) instead of spinning forever.
constexpr uint64_t kPumpCostUs = 100;
// The control id of the debug window's step check box.
constexpr int kDebugStepCheckBox = 1009;

HeadlessBackend the_headless_backend;

}  // namespace

HeadlessBackend& headless() { return the_headless_backend; }
Backend& headless_backend() { return the_headless_backend; }

void set_time_limit_handler(void (*handler)()) {
  the_headless_backend.set_time_limit_handler(handler);
}

bool HeadlessBackend::start(const HeadlessOptions& options, std::string& error) {
  stop();
  *this = HeadlessBackend{};
  options_ = options;
  if (!options.events_file.empty()) {
    std::string text;
    if (!read_whole_file(options.events_file, text)) {
      error = "cannot read the events file " + options.events_file;
      return false;
    }
    EventScript script;
    if (!parse_events(text, options.events_file, script, error)) return false;
    pending_.assign(script.events.begin(), script.events.end());
    answers_.assign(script.answers.begin(), script.answers.end());
    events_end_us_ = script.end_ms * 1000;
    scripted_seed_ = script.seed;
  }
  if (!options.dump_dir.empty() && !make_folders(options.dump_dir, 0755)) {
    error = "cannot create the dump folder " + options.dump_dir;
    return false;
  }
  if (!options.audio_out.empty() && !open_wav_output(options.audio_out, error)) return false;
  return true;
}

void HeadlessBackend::stop() {
  finish_wav_output();
  pending_.clear();
  answers_.clear();
}

void HeadlessBackend::advance_us(uint64_t us) {
  uint64_t target = clock_us_ + us;
  mix_until(target);
  clock_us_ = target;
  bool over = options_.max_ms >= 0 && clock_us_ / 1000 >= static_cast<uint64_t>(options_.max_ms);
  if (over && !time_limit_called_ && time_limit_handler_) {
    time_limit_called_ = true;
    time_limit_handler_();
  }
}

uint32_t HeadlessBackend::pass_random_seed() {
  std::optional<uint32_t> seed = scripted_seed_;
  scripted_seed_.reset();
  return seed ? *seed : now_ms();
}

void HeadlessBackend::sleep_ms(uint32_t ms) { advance_us(static_cast<uint64_t>(ms) * 1000); }

void HeadlessBackend::pump_input() {
  advance_us(kPumpCostUs);
  release_due_events();
  pad_repeat_tick();
  if (player_waits_open_ > 0) end_run_when_input_used_up();
}

void HeadlessBackend::release_due_events() {
  while (!pending_.empty() && pending_.front().due_ms * 1000 <= clock_us_) {
    ScriptedEvent event = pending_.front();
    pending_.pop_front();
    release(event);
  }
}

void HeadlessBackend::release(const ScriptedEvent& e) {
  using Kind = ScriptedEvent::Kind;
  if (e.at_point) deliver_pointer_motion(e.x, e.y);
  switch (e.kind) {
    case Kind::Click:
      deliver_button(MouseButton::Left, true);
      deliver_button(MouseButton::Left, false);
      break;
    case Kind::RightClick:
      deliver_button(MouseButton::Right, true);
      deliver_button(MouseButton::Right, false);
      break;
    case Kind::LeftDown:
      deliver_button(MouseButton::Left, true);
      break;
    case Kind::LeftUp:
      deliver_button(MouseButton::Left, false);
      break;
    case Kind::Move:
      break;
    case Kind::Wheel:
      deliver_wheel(e.value);
      break;
    case Kind::KeyDown:
      deliver_key(e.vk, true, e.typed);
      break;
    case Kind::KeyUp:
      deliver_key(e.vk, false);
      break;
    case Kind::Key:
      deliver_key(e.vk, true, e.typed);
      deliver_key(e.vk, false);
      break;
    case Kind::Char:
      deliver_chars(e.chars.data(), static_cast<int>(e.chars.size()));
      break;
    case Kind::Menu:
      deliver_input(WM_COMMAND, static_cast<uintptr_t>(e.value));
      break;
    case Kind::Check:
    case Kind::Uncheck:
      tick_check_box(e);
      break;
    case Kind::RightDown:
      deliver_button(MouseButton::Right, true);
      break;
    case Kind::RightUp:
      deliver_button(MouseButton::Right, false);
      break;
    case Kind::Close:
      deliver_input(WM_CLOSE);
      break;
    case Kind::Pad:
      pad_button_changed(static_cast<PadButton>(e.value), true);
      if (e.tap) pad_button_changed(static_cast<PadButton>(e.value), false);
      break;
    case Kind::PadUp:
      pad_button_changed(static_cast<PadButton>(e.value), false);
      break;
  }
}

// The debug window's step box is the only check box of a window that stays open.
void HeadlessBackend::tick_check_box(const ScriptedEvent& e) {
  if (e.value != kDebugStepCheckBox || !debug_window.open) {
    std::fprintf(stderr, "tavorin: events line %d: no open window has check box %d\n", e.line,
                 e.value);
    return;
  }
  debug_checked_ = e.kind == ScriptedEvent::Kind::Check;
  TraceEvent("debug").utf8("kind", "check").num("id", e.value).boolean("checked", debug_checked_);
}

// The player has nothing more to say: the window is closed, and the quit question that
// follows takes its default answer, Yes.
void HeadlessBackend::end_run_as_closed() {
  if (ending_) return;
  ending_ = true;
  post_message(WM_CLOSE);
}

// The last event may come while the player is being waited for and leave the wait
// open (a move, a key the wait ignores): once the input it made has been handled, the
// player has nothing more to say there either.
void HeadlessBackend::end_run_when_input_used_up() {
  if (!options_.auto_play && events_used_up() && !queue_holds_input()) end_run_as_closed();
}

void HeadlessBackend::player_wait_begins(PlayerWait, int auto_x, int auto_y) {
  ++player_waits_open_;
  take_dump();
  if (options_.auto_play) {
    // A choice that opens under a pointer left on its first item from the last one
    // learns what is under it only from a move, as on the desktop: the auto player
    // always gives one.
    if (auto_x >= 0) deliver_pointer_motion(auto_x, auto_y, true);
    deliver_button(MouseButton::Left, true);
    deliver_button(MouseButton::Left, false);
    return;
  }
  if (events_used_up()) end_run_as_closed();
}

// Every event was released and the waits after the last one have passed.
bool HeadlessBackend::events_used_up() const {
  return pending_.empty() && clock_us_ >= events_end_us_;
}

void HeadlessBackend::player_wait_ends() {
  if (player_waits_open_ > 0) --player_waits_open_;
}

void HeadlessBackend::take_dump() {
  dump_window_picture(options_.dump_dir, options_.dump_format, dump_count_);
}

}  // namespace platform

}  // namespace tavorin
