// Control flow: the call stack shared by subroutines and loops, and label jumps.
#pragma once

#include <string_view>

struct CallStackState {
  // A subroutine frame is one entry (a return position > 0); a `for` frame is four
  // (variable, end, step, negated position ≤ 0).
  int CallStack[1000] = {};
  int depth = 0;
  int last_wait_kind = 0;
  int rgosub_pending = 0;
};
extern CallStackState calls;

// Sets ScriptPos to the label (any case); "ラベル*%sは存在しません" when it is missing.
void jump_to_label(std::string_view name);
// Pushes a return position; `overflow_message` is the スタックエラー text when full.
void push_return(int position, const char* overflow_message);
void reset_call_stack();
