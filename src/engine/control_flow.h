// Control flow: the call stack shared by subroutines and loops, and label jumps.
#pragma once

#include <string_view>

namespace tavorin {

struct CallStackState {
  // A subroutine frame is one entry (a return position > 0); a `for` frame is four
  // (variable, end, step, negated position ≤ 0).
  int CallStack[1000] = {};
  int depth = 0;
  int last_wait_kind = 0;
  bool rgosub_pending = false;
};
extern CallStackState calls;

// Sets ScriptPos to the label (any case); "ラベル*%sは存在しません" when it is missing.
void jump_to_label(std::string_view name);
// Pushes a return position; `overflow_message` (Shift-JIS) is the スタックエラー text
// when 1000 entries are in use.
void push_return(int position, const char* overflow_message);
void reset_call_stack();

constexpr int kCallStackSize = 1000;
constexpr int kLoopFrameSize = 4;

// The top entry is a subroutine frame's return position (> 0 marks one).
inline bool top_is_return_position() {
  return calls.depth > 0 && calls.CallStack[calls.depth - 1] > 0;
}
// The top four entries form a loop frame (the top one is not greater than 0).
inline bool top_is_loop_frame() {
  return calls.depth >= kLoopFrameSize && calls.CallStack[calls.depth - 1] <= 0;
}

// The commands of this part: goto, gosub, return, noreturn, for, next, break, jumpf,
// jumpb, skip, tablegoto, if, notif.
void register_control_flow_commands();

}  // namespace tavorin
