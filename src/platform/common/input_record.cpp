// The record of a desktop session's input, its events file, and its replay by a live reload.
#include "platform/common/input_record.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/session_record.h"
#include "platform/files.h"
#include "platform/session.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

struct Held {
  uint64_t due_ms;
  InputAction action;
};

// A live reload's replay: the input of the session before it, released from wait to
// wait as long as the waits the new script reaches are the recorded ones.
struct Replay {
  SessionRecord source;
  size_t next_action = 0;
  size_t next_answer = 0;
  int boundaries_seen = -1;
  uint64_t anchor_us = 0;  // when the replay reached its latest boundary (or began)
  std::chrono::steady_clock::time_point progressed;  // real time of the latest step
};

// A replay that neither reaches the next wait nor takes its next input for this long
// after that input was due (or after the last wait) has lost the recorded session. The
// replay's clock runs freely, so a wait for something real (a voice to end) passes
// much of it at once: the replay must also have stood still for a while of real time.
constexpr uint64_t kReplayStallUs = 60'000'000;
constexpr auto kReplayStallReal = std::chrono::seconds(5);

struct RecorderState {
  bool on = false;
  std::string file;
  uint64_t (*clock_us)() = nullptr;
  std::deque<Held> held;
  bool releasing = false;
  bool passes_started = false;
  SessionRecord record;
  bool reload_pending = false;
  std::optional<Replay> replay;
  std::string note;
  std::string (*script_place)() = nullptr;
};
RecorderState rec;

uint64_t now_us() { return rec.clock_us ? rec.clock_us() : 0; }

void apply(const InputAction& a) {
  rec.releasing = true;
  switch (a.kind) {
    case InputAction::Kind::Motion:
      deliver_pointer_motion(a.x, a.y);
      break;
    case InputAction::Kind::Button:
      deliver_button(a.button, a.down);
      break;
    case InputAction::Kind::Key:
      deliver_key(a.vk, a.down, a.typed);
      break;
    case InputAction::Kind::Wheel:
      deliver_wheel(a.delta);
      break;
    case InputAction::Kind::Chars:
      deliver_chars(a.chars.data(), static_cast<int>(a.chars.size()));
      break;
    case InputAction::Kind::Message:
      deliver_input(a.id, a.wparam);
      break;
    case InputAction::Kind::DebugCheckBox:
      backend().set_debug_check_box(a.down);
      break;
  }
  rec.releasing = false;
}

// Hands the input over and writes it into the record, placed after the latest wait.
void release(const InputAction& a, uint64_t due_ms) {
  if (a.kind == InputAction::Kind::Motion) {
    int x, y;
    get_pointer(x, y);
    if (x == a.x && y == a.y) return;  // no move: no message, nothing to write
  }
  apply(a);
  RecordedAction r{a, due_ms, static_cast<int>(rec.record.boundaries.size()) - 1, 0};
  uint64_t since = r.anchor >= 0 ? rec.record.boundaries[r.anchor].at_us : rec.record.start_us;
  uint64_t now = now_us();
  r.offset_us = now > since ? now - since : 0;
  rec.record.actions.push_back(r);
}

void write_record() {
  if (rec.file.empty()) return;
  if (!write_file_atomic(rec.file, events_text(rec.record)))
    std::fprintf(stderr, "tavorin: cannot write the record %s\n", rec.file.c_str());
}

// The replay of a live reload.

void set_note(const std::string& note) {
  rec.note = note;
  backend().title_changed();
}

// The new script left the recorded session here: the author plays on from this point.
void stop_replay(bool diverged) {
  rec.replay.reset();
  if (!diverged) return set_note("");
  std::string place = rec.script_place ? rec.script_place() : std::string();
  set_note(" — reloaded; stopped where the new script differs" +
           (place.empty() ? std::string() : " (" + place + ")"));
}

void replay_due_input() {
  Replay& r = *rec.replay;
  const auto& actions = r.source.actions;
  uint64_t now = now_us();
  while (r.next_action < actions.size()) {
    const RecordedAction& a = actions[r.next_action];
    if (a.anchor > r.boundaries_seen || now < r.anchor_us + a.offset_us) break;
    ++r.next_action;
    r.progressed = std::chrono::steady_clock::now();
    release(a.action, (now + 999) / 1000);
  }
  int last_boundary = static_cast<int>(r.source.boundaries.size()) - 1;
  if (r.next_action == actions.size() && r.boundaries_seen >= last_boundary)
    return stop_replay(false);
  bool next_is_here =
      r.next_action < actions.size() && actions[r.next_action].anchor == r.boundaries_seen;
  uint64_t waited_since = r.anchor_us + (next_is_here ? actions[r.next_action].offset_us : 0);
  if (now > waited_since + kReplayStallUs &&
      std::chrono::steady_clock::now() - r.progressed > kReplayStallReal)
    stop_replay(true);
}

void replay_boundary(bool begins, PlayerWait kind) {
  Replay& r = *rec.replay;
  int index = ++r.boundaries_seen;
  r.anchor_us = now_us();
  r.progressed = std::chrono::steady_clock::now();
  bool input_left = r.next_action < r.source.actions.size();
  if (index >= static_cast<int>(r.source.boundaries.size())) {
    if (input_left) stop_replay(true);
    return;
  }
  const WaitBoundary& expected = r.source.boundaries[index];
  bool fits = expected.begins == begins && (!begins || expected.kind == kind);
  // Input that came before this boundary in the session but is still to come here.
  if (input_left && r.source.actions[r.next_action].anchor < index) fits = false;
  if (!fits) stop_replay(true);
}

void note_boundary(bool begins, PlayerWait kind) {
  if (!rec.on || rec.reload_pending) return;
  rec.record.boundaries.push_back({begins, kind, now_us()});
  if (rec.replay) replay_boundary(begins, kind);
}

}  // namespace

void start_input_record(const std::string& file, uint64_t (*clock_us)()) {
  auto script_place = rec.script_place;
  rec = RecorderState{};
  rec.script_place = script_place;
  rec.on = true;
  rec.file = file;
  rec.clock_us = clock_us;
}

bool input_record_on() { return rec.on; }

void stop_input_record() {
  if (!rec.on) return;
  write_record();
  rec.on = false;
}

bool hold_for_record(const InputAction& action) {
  if (!rec.on || rec.releasing) return false;
  // While a live reload replays, the session's own input stands for the player.
  if (rec.replay || rec.reload_pending) return true;
  // Due in the next whole millisecond: a headless replay releases it at the first pump
  // at or after that time, and so does release_recorded_input.
  rec.held.push_back({now_us() / 1000 + 1, action});
  return true;
}

void release_recorded_input() {
  if (!rec.on) return;
  uint64_t now = now_us();
  while (!rec.held.empty() && rec.held.front().due_ms * 1000 <= now) {
    Held h = rec.held.front();
    rec.held.pop_front();
    release(h.action, h.due_ms);
  }
  if (rec.replay) replay_due_input();
}

void record_wait_begins(PlayerWait kind) {
  note_boundary(true, kind);
  if (rec.on && !rec.replay) write_record();
}

void record_wait_ends() { note_boundary(false, PlayerWait::Click); }

void record_answer(const std::string& answer) {
  if (rec.on) rec.record.answers.push_back(answer);
}

void record_text_field_opens(const std::string& text) {
  if (!rec.on) return;
  rec.record.open_text_field_answer = static_cast<int>(rec.record.answers.size());
  rec.record.answers.push_back("text " + sjis_to_utf8(text));
}

void record_text_field_read(const std::string& text) {
  int slot = rec.record.open_text_field_answer;
  if (rec.on && slot >= 0) rec.record.answers[slot] = "text " + sjis_to_utf8(text);
}

uint32_t recorded_pass_seed(uint32_t real_clock_ms, uint32_t clock_ms) {
  if (rec.reload_pending) {
    rec.reload_pending = false;
    Replay replay;
    replay.source = std::move(rec.record);
    replay.anchor_us = now_us();
    replay.progressed = std::chrono::steady_clock::now();
    rec.record = SessionRecord{};
    rec.record.seed = replay.source.seed;
    rec.record.start_us = replay.anchor_us;
    rec.record.file_origin_ms =
        replay.source.file_origin_ms + (replay.anchor_us - replay.source.start_us) / 1000;
    rec.passes_started = true;
    rec.replay = std::move(replay);
    set_note("");
    return rec.record.seed.value_or(clock_ms);
  }
  if (rec.passes_started) return clock_ms;
  rec.passes_started = true;
  rec.record.seed = real_clock_ms;
  rec.record.start_us = now_us();
  return real_clock_ms;
}

bool live_replay_running() { return rec.replay.has_value(); }

std::optional<std::string> next_replayed_answer() {
  if (!rec.replay) return std::nullopt;
  Replay& r = *rec.replay;
  if (r.next_answer < r.source.answers.size()) return r.source.answers[r.next_answer++];
  stop_replay(true);
  return std::nullopt;
}

const std::string& live_reload_note() { return rec.note; }

void begin_live_reload() {
  if (!rec.on || rec.reload_pending) return;
  rec.replay.reset();
  rec.held.clear();
  rec.reload_pending = true;
}

bool live_reload_pending() { return rec.reload_pending; }

void set_script_place_hook(std::string (*hook)()) { rec.script_place = hook; }

uint32_t pass_random_seed() { return backend().pass_random_seed(); }

}  // namespace platform

}  // namespace tavorin
