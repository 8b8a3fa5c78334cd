// What the desktop keeps of a session: its input placed between the waits for the
// player, the answers of its boxes, its seed; and the events file that says the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/input_record.h"

namespace tavorin {

namespace platform {

struct RecordedAction {
  InputAction action;
  uint64_t due_ms = 0;     // its time in the events file
  int anchor = -1;         // the last wait boundary before it (-1: the pass start)
  uint64_t offset_us = 0;  // its time after that boundary
};

// A wait for the player beginning or ending.
struct WaitBoundary {
  bool begins = false;
  PlayerWait kind = PlayerWait::Click;
  uint64_t at_us = 0;
};

struct SessionRecord {
  std::optional<uint32_t> seed;
  uint64_t start_us = 0;  // the first engine pass began here
  // The file counts from here: 0 for a session from the start; after a live reload,
  // where the reloaded pass began less where the session's first pass had, so that the
  // file replays the reloaded session from a fresh start as nearly as it can.
  uint64_t file_origin_ms = 0;
  std::vector<RecordedAction> actions;
  std::vector<WaitBoundary> boundaries;
  std::vector<std::string> answers;
  int open_text_field_answer = -1;  // the answer the open text field fills in
};

// The session as an events file: `seed`, the input with the `wait` lines between, and
// the answers.
std::string events_text(const SessionRecord& record);

}  // namespace platform

}  // namespace tavorin
