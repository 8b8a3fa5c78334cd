// Click and timer traps: jumps to a label when the player clicks, or when a time has
// passed, while the script runs on. The interpreter loop checks them before each
// statement; the trap commands arm, stop, resume and switch them off.
#include "interaction/traps.h"

#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

using platform::sjis;

namespace {

enum TrapStateValue { kArmed = 0, kStopped = 1, kStoppedAndTriggered = 2 };

void fire(std::string& label) {
  std::string target = label;
  label.clear();
  jump_to_label(target);
}

// What happens when a trap is due, the same for both kinds.
// Returns true when the trap has jumped.
bool trigger(std::string& label, int& state) {
  if (state == kStopped) {
    state = kStoppedAndTriggered;
    return false;
  }
  if (state != kArmed) return false;
  fire(label);
  return true;
}

void check_timer_trap() {
  if (traps.timertrap_label.empty() || !platform::time_reached(traps.timertrap_deadline)) return;
  trigger(traps.timertrap_label, traps.timertrap_state);
}

bool left_release_queued() {
  platform::Message m;
  return platform::peek_message(m, true, platform::WM_LBUTTONUP, platform::WM_LBUTTONUP);
}

void check_click_trap() {
  if (traps.trap_label.empty()) return;
  bool queued = left_release_queued();
  bool by_flags = (traps.trap_skip && input.skip_mode) || input.left_click ||
                  (traps.trap_right && input.right_click);
  if (!queued && !by_flags) return;
  bool clear_flags = traps.trap_state == kStopped || (traps.trap_state == kArmed && by_flags);
  trigger(traps.trap_label, traps.trap_state);
  if (clear_flags) {
    input.left_click = false;
    input.right_click = false;
  }
}

std::string label_without_star(std::string label) {
  if (!label.empty() && label[0] == '*') label.erase(0, 1);
  return label;
}

// The common operand words; returns false for anything that is not one.
bool apply_word(const std::string& word, std::string& label, int& state) {
  if (word == "off") {
    label.clear();
  } else if (word == "stop") {
    state = kStopped;
  } else if (word == "resume") {
    if (state == kStoppedAndTriggered && !label.empty()) fire(label);
    state = kArmed;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void check_set_traps() {
  if (traps.timertrap_on)
    check_timer_trap();
  else
    check_click_trap();
}

void read_click_trap_operand(int right, int skip) {
  if (right >= 0) traps.trap_right = right;
  if (skip >= 0) traps.trap_skip = skip;
  skip_blanks();
  if (script_byte() == '*') {
    traps.trap_label = label_without_star(read_label_operand()).substr(0, 255);
    traps.timertrap_on = false;
    traps.trap_state = kArmed;
    discard_click_messages();
    return;
  }
  if (!apply_word(read_word(), traps.trap_label, traps.trap_state))
    report_error(
        sjis("エラー"),
        sjis("trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"));
}

void read_timer_trap_operand() {
  skip_blanks();
  if (script_byte() == '*') {
    traps.timertrap_label = label_without_star(read_label_operand()).substr(0, 255);
    traps.timertrap_on = true;
    traps.timertrap_state = kArmed;
    expect_comma();
    int ms = read_int_expr();
    traps.timertrap_deadline = platform::now_ms() + static_cast<uint32_t>(ms);
    return;
  }
  if (!apply_word(read_word(), traps.timertrap_label, traps.timertrap_state))
    report_error(sjis("エラー"), sjis("timertrap命令の第一パラメータは、offもしくは*"
                                      "ラベル名もしくはstopもしくはresumeです。"));
}

}  // namespace tavorin
