// The engine's message queue, window timers, key state and the pointer.
#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "platform/clock.h"
#include "platform/common/backend.h"
#include "platform/common/gamepad_map.h"
#include "platform/common/input_record.h"
#include "platform/common/message_state.h"
#include "platform/common/text_field_state.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

// Collects input, posted messages, paint requests and timers in one state object, and hands them
// out through peek_message. The deliver_* calls update the key and pointer state and queue a
// message; paints and timers stay outside the queue and are turned into messages only when nothing
// queued matches. Taking a message does not run it: dispatch_message passes it to the window
// procedure, which must be set first or the message is dropped. Nothing here takes a lock, so the
// calls rely on being made from one thread.
constexpr uint32_t kCommandToggleFullscreen = 40029;
constexpr intptr_t kAltContextBit = intptr_t(1) << 29;  // lparam bit set when Alt is held
constexpr uintptr_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08;

struct Timer {
  uint32_t interval = 0;
  uint32_t next_due = 0;
};

struct MessageState {
  std::deque<Message> queue;
  bool paint_pending = false;
  std::map<int, Timer> timers;  // by id, so the lowest due id comes first
  std::array<bool, 256> keys{};
  int pointer_x = 0, pointer_y = 0;
  bool foreground = true;
  WindowProc window_proc = nullptr;
};
MessageState state;

// A range of 0 to 0 means no filter.
bool in_range(uint32_t id, uint32_t min_id, uint32_t max_id) {
  return (min_id == 0 && max_id == 0) || (id >= min_id && id <= max_id);
}

// The key range takes in WM_CHAR, which lies between the key messages.
bool is_input(uint32_t id) {
  return (id >= WM_KEYDOWN && id <= WM_SYSKEYUP) || (id >= WM_MOUSEMOVE && id <= WM_MOUSEWHEEL) ||
         id == WM_COMMAND;
}

bool key(int vk) { return vk >= 0 && vk < 256 && state.keys[vk]; }

uintptr_t mouse_key_flags() {
  return (key(VK_LBUTTON) ? MK_LBUTTON : 0) | (key(VK_RBUTTON) ? MK_RBUTTON : 0) |
         (key(VK_SHIFT) ? MK_SHIFT : 0) | (key(VK_CONTROL) ? MK_CONTROL : 0);
}

// Packs y into the high 16 bits and x into the low 16: x = 10, y = 20 gives 0x0014000A. The cast
// to 16 bits keeps a negative x from spilling into y.
intptr_t point_lparam() {
  return static_cast<intptr_t>(
      (static_cast<uint32_t>(static_cast<uint16_t>(state.pointer_y)) << 16) |
      static_cast<uint16_t>(state.pointer_x));
}

// Stamps the pointer position of this moment, so callers that move the pointer must store the new
// position first.
void append(uint32_t id, uintptr_t wparam, intptr_t lparam, int control = 0) {
  Message m;
  m.id = id;
  m.control = control;
  m.wparam = wparam;
  m.lparam = lparam;
  m.x = state.pointer_x;
  m.y = state.pointer_y;
  state.queue.push_back(m);
}

// Without remove the timer stays due and the next look finds it again. With it, a 100 ms timer due
// at 1000 but taken at 1350 is next due at 1450, and the missed turns are dropped.
std::optional<Message> take_due_timer(bool remove, uint32_t min_id, uint32_t max_id) {
  if (!in_range(WM_TIMER, min_id, max_id)) return std::nullopt;
  for (auto& [id, timer] : state.timers) {
    if (!time_reached(timer.next_due)) continue;
    // Like window timers, a late timer fires once and is not caught up.
    if (remove) timer.next_due = now_ms() + timer.interval;
    Message m;
    m.id = WM_TIMER;
    m.wparam = static_cast<uintptr_t>(id);
    m.x = state.pointer_x;
    m.y = state.pointer_y;
    return m;
  }
  return std::nullopt;
}

}  // namespace

void set_window_proc(WindowProc proc) { state.window_proc = proc; }

bool peek_message(Message& out, bool remove, uint32_t min_id, uint32_t max_id) {
  // Both calls come before the search so that input arriving now can be returned by this same
  // call.
  hand_over_stop_signal();
  backend().pump_input();
  // Messages outside the range are passed over and keep their place for a later call.
  for (auto it = state.queue.begin(); it != state.queue.end(); ++it) {
    if (!in_range(it->id, min_id, max_id)) continue;
    out = *it;
    if (remove) state.queue.erase(it);
    return true;
  }
  // Paint is a flag, not a queue entry, so many invalidations before a look give one WM_PAINT.
  if (state.paint_pending && in_range(WM_PAINT, min_id, max_id)) {
    out = Message{};
    out.id = WM_PAINT;
    if (remove) state.paint_pending = false;
    return true;
  }
  if (auto timer = take_due_timer(remove, min_id, max_id)) {
    out = *timer;
    return true;
  }
  return false;
}

// Waits for the shortest of most_ms and the time to the nearest timer, leaving out quiet_timer.
// With most_ms 50 and a timer due in 12 ms, the backend is asked to wait 12.
void pause_for_input(uint32_t most_ms, int quiet_timer) {
  constexpr uint32_t kPassPauseMs = 2;
  static const bool plain = plain_paths_requested();
  uint32_t pause = most_ms;
  if (!state.queue.empty() || state.paint_pending) pause = 0;
  for (const auto& [id, timer] : state.timers) {
    if (id == quiet_timer) continue;
    // The signed difference survives the clock's wrap: due at 5 with the clock at 0xFFFFFFFB gives
    // 10. An overdue timer gives a negative number, taken as 0.
    int32_t until_due = static_cast<int32_t>(timer.next_due - now_ms());
    pause = std::min(pause, static_cast<uint32_t>(std::max(until_due, 0)));
  }
  // A recorded session pauses as a headless run does, so that its clock moves the same.
  if (plain || backend().kind() != BackendKind::Gtk || input_record_on() || pause <= kPassPauseMs) {
    // Also reached when the pause is 0, so a loop around this call still sleeps 2 ms each time and
    // does not spin.
    sleep_ms(kPassPauseMs);
    return;
  }
  backend().wait_for_input(pause);
}

void post_message(uint32_t id, uintptr_t wparam, intptr_t lparam) { append(id, wparam, lparam); }

void discard_messages(uint32_t id) {
  std::erase_if(state.queue, [id](const Message& m) { return m.id == id; });
}

void dispatch_message(const Message& m) {
  if (state.window_proc) state.window_proc(m);
}

// The command is dispatched at once, not queued. A true result tells handle_message not to
// dispatch the key itself as well.
bool translate_accelerator(const Message& m) {
  bool alt_enter = (m.id == WM_SYSKEYDOWN || m.id == WM_KEYDOWN) && m.wparam == VK_RETURN &&
                   (m.lparam & kAltContextBit);
  if (!alt_enter) return false;
  Message command;
  command.id = WM_COMMAND;
  command.wparam = kCommandToggleFullscreen;
  command.x = m.x;
  command.y = m.y;
  dispatch_message(command);
  return true;
}

void set_timer(int id, uint32_t interval_ms) {
  // Setting an id that already runs replaces its interval and starts the wait afresh.
  state.timers[id] = Timer{interval_ms, now_ms() + interval_ms};
}
void kill_timer(int id) { state.timers.erase(id); }

bool async_key_down(int vk) { return key(vk); }
bool window_is_foreground() { return state.foreground; }

void get_pointer(int& x, int& y) {
  x = state.pointer_x;
  y = state.pointer_y;
}

void warp_pointer(int x, int y) {
  state.pointer_x = x;
  state.pointer_y = y;
  // The position is already stored, so a later motion report for the same point is ignored by
  // deliver_pointer_motion unless it asks for even_in_place.
  append(WM_MOUSEMOVE, mouse_key_flags(), point_lparam());
  backend().warp_pointer(x, y);
}

void invalidate_window() { state.paint_pending = true; }

void update_window() {
  if (state.paint_pending) {
    // Cleared before the dispatch, so an invalidation made while painting stays pending for
    // another paint.
    state.paint_pending = false;
    Message paint;
    paint.id = WM_PAINT;
    dispatch_message(paint);
  }
  backend().flush_display();
}

void player_wait_begins(PlayerWait kind, int auto_x, int auto_y) {
  backend().player_wait_begins(kind, auto_x, auto_y);
}

void player_wait_ends() { backend().player_wait_ends(); }

// While a session is recorded, each deliver_* hands its input to the recorder, which
// brings it back here at the pump where it is due.
void deliver_input(uint32_t id, uintptr_t wparam, intptr_t lparam) {
  InputAction held;
  held.kind = InputAction::Kind::Message;
  held.id = id;
  held.wparam = wparam;
  // Held input must leave before any state changes; otherwise keys and pointer would run ahead of
  // the messages that explain them.
  if (hold_for_record(held)) return;
  append(id, wparam, lparam);
}

void deliver_pointer_motion(int x, int y, bool even_in_place) {
  InputAction held;
  held.kind = InputAction::Kind::Motion;
  held.x = x;
  held.y = y;
  if (hold_for_record(held)) return;
  if (x == state.pointer_x && y == state.pointer_y && !even_in_place) return;
  state.pointer_x = x;
  state.pointer_y = y;
  append(WM_MOUSEMOVE, mouse_key_flags(), point_lparam());
}

void deliver_button(MouseButton button, bool down) {
  InputAction held;
  held.kind = InputAction::Kind::Button;
  held.button = button;
  held.down = down;
  if (hold_for_record(held)) return;
  bool left = button == MouseButton::Left;
  // Set before the flags are built, so a press carries its own button and a release does not: left
  // with Shift held gives 0x05 going down and 0x04 coming up.
  state.keys[left ? VK_LBUTTON : VK_RBUTTON] = down;
  uint32_t id =
      left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  append(id, mouse_key_flags(), point_lparam());
}

namespace {

// While the text field is open it has the keyboard: Tab, Enter and Esc are posted for
// the engine with the field as their window; every other key is the field's own.
bool key_for_text_field(int vk, bool down) {
  // A true result swallows the key, releases included.
  if (!text_field.open) return false;
  if (down && (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
    append(WM_KEYDOWN, static_cast<uintptr_t>(vk), 1, 1);
  return true;
}

}  // namespace

void deliver_key(int vk, bool down, unsigned char typed) {
  if (vk <= 0 || vk >= 256) return;
  InputAction held;
  held.kind = InputAction::Kind::Key;
  held.down = down;
  held.vk = vk;
  held.typed = typed;
  if (hold_for_record(held)) return;
  // Asked before the key state is touched, so keys typed into the field do not show in
  // async_key_down.
  if (key_for_text_field(vk, down)) return;
  // Read before it is overwritten, because a press of a key already down is a repeat and sets bit
  // 30: a repeated A has lparam 0x40000001, a first Alt+Enter 0x20000001.
  bool was_down = state.keys[vk];
  state.keys[vk] = down;
  bool alt = key(VK_MENU);
  // Alt's own release has already cleared its state here, so the test of vk is what keeps it a
  // WM_SYSKEYUP.
  bool system = alt || vk == VK_MENU || vk == VK_F10;
  intptr_t lparam = (alt ? kAltContextBit : 0) | (down && was_down ? intptr_t(1) << 30 : 0) | 1;
  uint32_t id = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  append(id, static_cast<uintptr_t>(vk), lparam);
  if (!down || !typed || alt) return;
  // Ctrl turns a letter into its control character, as a keyboard does.
  unsigned char c = typed;
  // The low five bits make both 'c' and 'C' 3; digits and punctuation stay as typed.
  if (key(VK_CONTROL) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c &= 0x1F;
  append(WM_CHAR, c, lparam);
}

void deliver_wheel(int delta) {
  InputAction held;
  held.kind = InputAction::Kind::Wheel;
  held.delta = delta;
  if (hold_for_record(held)) return;
  // The delta goes through 16 bits into the high word, so -120 becomes 0xFF88 there and the flags
  // below stay intact.
  uintptr_t wparam =
      (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | mouse_key_flags();
  append(WM_MOUSEWHEEL, wparam, point_lparam());
}

void deliver_chars(const char* sjis, int length) {
  InputAction held;
  held.kind = InputAction::Kind::Chars;
  held.chars.assign(sjis, static_cast<size_t>(std::max(length, 0)));
  if (hold_for_record(held)) return;
  // One message per byte, so a two-byte Shift-JIS character arrives as two WM_CHAR in a row. A
  // negative length queues nothing.
  for (int i = 0; i < length; ++i) append(WM_CHAR, static_cast<unsigned char>(sjis[i]), 1);
}

void set_foreground(bool foreground) {
  state.foreground = foreground;
  // Releases may go to another window from now on, so held keys are forgotten here; no key-up
  // messages are queued for them.
  if (!foreground) state.keys.fill(false);
}

bool queue_holds_input() {
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [](const Message& m) { return is_input(m.id); });
}

// The window procedure outlives the reset; queue, timers, keys, pointer and pending paint go back
// to their defaults.
void reset_message_state() {
  WindowProc proc = state.window_proc;
  state = MessageState{};
  state.window_proc = proc;
  reset_pad_state();
}

}  // namespace platform

}  // namespace tavorin
