// The control-flow commands: jumps, subroutines, loops, line skips and conditions.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// c_str() puts a NUL after the last byte, and the scans below rely on it as their end mark.
const char* image() { return script.ScriptImage.c_str(); }

[[noreturn]] void stack_error(const char* message) {
  report_error(sjis("スタックエラー"), sjis(message));
}

[[noreturn]] void for_syntax_error() {
  report_error(sjis("構文エラー"),
               sjis("for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"));
}

// Unsigned addition wraps where signed overflow would be undefined: INT_MAX + 1 gives INT_MIN.
int wrapping_add(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The end value itself still runs: 1 to 3 passes with 1, 2 and 3 and finishes at 4. A step of 0
// never finishes here.
bool loop_finished(int value, int end, int step) {
  return (value > end && step > 0) || (value < end && step < 0);
}

// Continues after the first statement that begins with `next` (nested loops are not
// counted); at the end of the script it stops on the NUL.
void skip_to_next_statement() {
  while (image()[script.ScriptPos] != '\0') {
    skip_blanks();
    if (read_word() == "next") return;
    int p = script.ScriptPos;
    while (image()[p] != ':' && image()[p] != '\n' && image()[p] != '\0') ++p;
    // Stepping over the separator makes each round advance; staying on the NUL is what ends the
    // outer loop.
    script.ScriptPos = image()[p] == '\0' ? p : p + 1;
  }
}

void cmd_goto() { jump_to_label(read_label_operand()); }

void cmd_gosub() {
  const char* overflow = sjis("gosub文のせいでスタックが溢れました。").c_str();
  // A return position takes one entry, so only a full stack is refused, before the label is read.
  if (calls.depth > kCallStackSize - 1) report_error(sjis("スタックエラー"), overflow);
  std::string label = read_label_operand();
  // Pushed after the label is read, so that `return` continues behind the operand and not in front
  // of it.
  push_return(script.ScriptPos, overflow);
  jump_to_label(label);
}

// A loop frame on top is refused too: popping only its last entry would leave three
// stray entries and jump to a negated position.
void cmd_return() {
  if (!top_is_return_position()) stack_error("returnとgosub文が正しく対応していません。");
  script.ScriptPos = calls.CallStack[--calls.depth];
  if (!calls.rgosub_pending) return;
  // Cleared before the hook runs, so that a later `return` does not repeat the same wait.
  calls.rgosub_pending = false;
  engine_hooks.repeat_interrupted_wait();
}

// Drops the return position without moving ScriptPos: the script goes on after `noreturn`, and the
// next `return` uses the entry below.
void cmd_noreturn() {
  if (!top_is_return_position()) stack_error("noreturnとgosub文が正しく対応していません。");
  --calls.depth;
}

void cmd_for() {
  // Room for the whole frame is checked before any operand is read or any entry written.
  if (calls.depth > kCallStackSize - kLoopFrameSize)
    stack_error("for文のせいでスタックが溢れました。");
  skip_blanks();
  if (image()[script.ScriptPos] != '%') for_syntax_error();
  ++script.ScriptPos;
  int n = read_int_term();
  check_variable_number(n);
  skip_blanks();
  if (image()[script.ScriptPos] != '=') for_syntax_error();
  ++script.ScriptPos;
  // Stored before the end and step are read, so both can use it: `for %1=5 to %1+2` ends at 7.
  num_var(n) = read_int_expr();
  apply_int_limits();
  if (read_word() != "to") for_syntax_error();
  int end = read_int_expr();
  int step = 1;
  skip_blanks();
  // Anything not beginning with s is left unread for the next statement, and the step stays 1.
  if (image()[script.ScriptPos] == 's') {
    if (read_word() != "step") for_syntax_error();
    step = read_int_expr();
  }
  int* frame = calls.CallStack + calls.depth;
  frame[0] = n;
  frame[1] = end;
  frame[2] = step;
  // Kept negated, unlike the position `gosub` pushes, which cmd_return takes as it is; cmd_next
  // negates it back to reach the loop body.
  frame[3] = -script.ScriptPos;
  calls.depth += kLoopFrameSize;
  // The test comes before the first pass: `for %1=5 to 3` with step 1 drops its frame and skips
  // the body.
  if (!loop_finished(num_var(n), end, step)) return;
  calls.depth -= kLoopFrameSize;
  skip_to_next_statement();
}

void cmd_next() {
  if (!top_is_loop_frame()) stack_error("next文とfor文が正しく対応していません。");
  const int* frame = calls.CallStack + calls.depth - kLoopFrameSize;
  int& value = num_var(frame[0]);
  value = wrapping_add(value, frame[2]);
  // Applied through the variable before the test, so loop_finished sees the value after any limit.
  // After 1 to 3 the variable is left at 4.
  apply_int_limits();
  if (loop_finished(value, frame[1], frame[2]))
    calls.depth -= kLoopFrameSize;
  else
    script.ScriptPos = -frame[3];
}

void cmd_break() {
  if (!top_is_loop_frame()) stack_error("break文とfor文が正しく対応していません。");
  skip_blanks();
  // With a label, `break` jumps there directly and needs no `next` further on.
  if (image()[script.ScriptPos] == '*') {
    std::string label = read_label_operand();
    calls.depth -= kLoopFrameSize;
    jump_to_label(label);
    return;
  }
  skip_to_next_statement();
  calls.depth -= kLoopFrameSize;
}

void cmd_jumpf() {
  // The search runs from ScriptPos to the closing NUL, across lines, and the script resumes just
  // behind the mark.
  const char* marker = std::strchr(image() + script.ScriptPos, '~');
  if (!marker) report_error(sjis("エラー"), sjis("jumpf命令が~を見つけられませんでした。"));
  script.ScriptPos = static_cast<int>(marker - image()) + 1;
}

void cmd_jumpb() {
  // Begins with the byte at ScriptPos itself and takes the nearest mark going back to offset 0.
  for (int p = script.ScriptPos; p >= 0; --p) {
    if (image()[p] != '~') continue;
    script.ScriptPos = p + 1;
    return;
  }
  report_error(sjis("エラー"), sjis("jumpb命令が~を見つけられませんでした。"));
}

[[noreturn]] void skip_out_of_script() {
  report_error(sjis("構文エラー"), sjis("SKIPがスクリプトの範囲を飛び出しました。"));
}

// Each round passes one newline, so 1 leads to the start of the next line. Meeting the NUL first
// is an error, and ScriptPos is then left unchanged.
void skip_lines_forward(int64_t lines) {
  int p = script.ScriptPos;
  for (int64_t i = 0; i < lines; ++i) {
    p = end_of_line(p);
    if (image()[p] == '\0') skip_out_of_script();
    ++p;
  }
  script.ScriptPos = p;
}

// Back to the start of the |lines|-th line before the current one.
void skip_lines_backward(int64_t lines) {
  int p = script.ScriptPos;
  // Standing on the current line's own newline, the search would count it as one line too many.
  if (image()[p] == '\n') --p;
  // One more newline than lines is needed, as the first one found only opens the current line. In
  // "a\nb\nskip -1" it finds offsets 3 and 1, and ScriptPos becomes 1, the newline before b. A
  // target with no newline before it is refused.
  for (int64_t i = 0; i < 1 + lines; ++i) {
    for (;;) {
      if (p <= 0) skip_out_of_script();
      if (image()[p] == '\n') break;
      --p;
    }
    --p;
  }
  script.ScriptPos = p + 1;
}

void cmd_skip() {
  // Held in 64 bits so that -k is valid even for INT_MIN. 0 leaves ScriptPos behind the operand.
  int64_t k = read_int_expr();
  if (k > 0) skip_lines_forward(k);
  if (k < 0) skip_lines_backward(-k);
}

void cmd_tablegoto() {
  int n = read_int_expr();
  expect_comma();
  // Labels count from 0: with n = 2 the first two are read and dropped, and the jump takes the
  // third. A negative n takes the first.
  for (int i = 0; i < n; ++i) {
    read_label_operand();
    expect_comma();
  }
  jump_to_label(read_label_operand());
}

void skip_rest_of_line() {
  int p = end_of_line(script.ScriptPos);
  // Steps over the newline to the next line, but stays on the NUL when the last line has none.
  script.ScriptPos = image()[p] == '\n' ? p + 1 : p;
}

void cmd_if() {
  if (!read_condition(ConditionKind::If)) skip_rest_of_line();
}

void cmd_notif() {
  if (!read_condition(ConditionKind::NotIf)) skip_rest_of_line();
}

}  // namespace

void register_control_flow_commands() {
  register_commands({{"tablegoto", cmd_tablegoto},
                     {"jumpf", cmd_jumpf, nullptr, true},
                     {"jumpb", cmd_jumpb, nullptr, true},
                     {"goto", cmd_goto, nullptr, true},
                     {"skip", cmd_skip, nullptr, true},
                     {"gosub", cmd_gosub, nullptr, true},
                     {"for", cmd_for, nullptr, true},
                     {"next", cmd_next, nullptr, true},
                     {"break", cmd_break, nullptr, true},
                     {"noreturn", cmd_noreturn},
                     {"return", cmd_return},
                     {"notif", cmd_notif, nullptr, true},
                     {"if", cmd_if, nullptr, true}});
}

}  // namespace tavorin
