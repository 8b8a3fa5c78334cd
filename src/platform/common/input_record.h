// The desktop's record of the player's input: held back to the next whole millisecond
// of the engine's clock and handed over at a message pump (where a headless replay of
// the events file releases it too), written as an events file, and replayed in place
// by a live reload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/common/message_state.h"
#include "platform/messages.h"

namespace tavorin {

namespace platform {

// One piece of input, as the deliver_* calls of message_state.h take it.
struct InputAction {
  enum class Kind { Motion, Button, Key, Wheel, Chars, Message, DebugCheckBox };
  Kind kind = Kind::Motion;
  int x = 0, y = 0;  // Motion
  MouseButton button = MouseButton::Left;
  bool down = false;        // Button, Key, DebugCheckBox (ticked)
  int vk = 0;               // Key
  unsigned char typed = 0;  // Key
  int delta = 0;            // Wheel
  std::string chars;        // Chars: Shift-JIS
  uint32_t id = 0;          // Message (WM_COMMAND, WM_CLOSE)
  uintptr_t wparam = 0;
};

// Recording starts with the backend: `file` "" keeps the record in memory only (for
// live reload). `clock_us` is the engine's clock in microseconds.
void start_input_record(const std::string& file, uint64_t (*clock_us)());
bool input_record_on();
void stop_input_record();  // writes the file a last time

// A deliver_* call while recording: true when the recorder took the input (to hand it
// over at a later pump, or to drop it while a live reload replays).
bool hold_for_record(const InputAction& action);
// At every message pump, after the native input has been read: the held input that is
// due, and during a live reload the replayed input that is due, enter the queue.
void release_recorded_input();

// The waits for the player mark the record, so that a live reload can follow the input
// from wait to wait and see where a new script no longer fits it.
void record_wait_begins(PlayerWait kind);
void record_wait_ends();

// Answers of the boxes and dialogs, as `answer` lines ("yes", "text …", "number 3").
void record_answer(const std::string& answer);
// The text field takes its answer when it opens, but its text is known when it is read.
void record_text_field_opens(const std::string& text);
void record_text_field_read(const std::string& text);

// The first pass of a recorded session seeds from the real clock; a live reload
// replays the seed of the session it replays.
uint32_t recorded_pass_seed(uint32_t real_clock_ms, uint32_t clock_ms);

// While a live reload replays, boxes and dialogs take the recorded answers: the next
// one, or nothing when none is left (then the replay stops there, and the author
// answers).
bool live_replay_running();
std::optional<std::string> next_replayed_answer();
// The caption's note after a live reload that stopped early ("" = none).
const std::string& live_reload_note();

}  // namespace platform

}  // namespace tavorin
