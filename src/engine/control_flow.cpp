// The call stack and label jumps.
#include "engine/control_flow.h"

#include <string>

#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

// Holds the one stack that subroutines and loops share, and moves ScriptPos to labels. A call
// needs push_return first and jump_to_label second, because the jump overwrites the ScriptPos to
// return to.
CallStackState calls;

void jump_to_label(std::string_view name) {
  int row = find_label(name);
  if (row < 0)
    report_error(sjis("ラベルエラー"), format_message(sjis("ラベル*%sは存在しません").c_str(),
                                                      std::string(name).c_str()));
  const LabelEntry& label = script.LabelTable[row];
  script.ScriptPos = label.position;
  if (interp.label_log_on) engine_hooks.record_label(label.name);
}

void push_return(int position, const char* overflow_message) {
  // Checked before the store: at depth 999 one more entry fits, at 1000 the error comes with
  // nothing written.
  if (calls.depth > kCallStackSize - 1) report_error(sjis("スタックエラー"), overflow_message);
  calls.CallStack[calls.depth++] = position;
}

void reset_call_stack() { calls = CallStackState{}; }

}  // namespace tavorin
