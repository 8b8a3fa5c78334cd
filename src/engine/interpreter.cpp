// The interpreter loop: one statement at a time from ScriptPos, until the define run
// reaches `game`, the window is closing, or the engine is to be rebuilt.
#include "engine/interpreter.h"

#include "engine/control_flow.h"
#include "engine/debug_window.h"
#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/known_statements.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "platform/platform.h"

namespace tavorin {

using platform::sjis;

InterpreterState interp;

namespace {

constexpr unsigned char kLeftLenticularFirst = 0x81, kLeftLenticularSecond = 0x79;
constexpr unsigned char kRightLenticularSecond = 0x7A;

unsigned char* image() { return reinterpret_cast<unsigned char*>(script.ScriptImage.data()); }

// What the first byte of a pass makes of it, looked up in one step.
enum class Starts : uint8_t {
  Text,
  End,
  Separator,
  Label,
  Comment,
  Command,
  Bracket,
  LeftLenticular
};

struct StartBytes {
  Starts kinds[256] = {};
  constexpr StartBytes() {
    kinds[0] = Starts::End;
    for (unsigned char c : {' ', '\t', '\n', ':', '~'}) kinds[c] = Starts::Separator;
    kinds['*'] = Starts::Label;
    kinds[';'] = Starts::Comment;
    for (int c = 'a'; c <= 'z'; ++c) kinds[c] = kinds[c - 'a' + 'A'] = Starts::Command;
    kinds['_'] = Starts::Command;
    kinds['['] = Starts::Bracket;
    kinds[kLeftLenticularFirst] = Starts::LeftLenticular;
  }
};
constexpr StartBytes kStartBytes;

// Every offset at which a pass of the loop starts is marked as read; reaching one that
// was not read before ends skip mode in kidoku mode.
void mark_read() {
  int p = script.ScriptPos;
  size_t byte = static_cast<size_t>(p) / 8;
  uint8_t bit = static_cast<uint8_t>(1u << (p % 8));
  std::vector<uint8_t>& flags = interp.read_flags;
  bool inside = byte < flags.size();
  if (interp.kidoku_mode && (!inside || !(flags[byte] & bit))) engine_hooks.unread_text_reached();
  if (inside) flags[byte] |= bit;
}

}  // namespace

void note_snapshot() {
  interp.snapshot_pending = true;
  interp.snapshot_position = script.ScriptPos;
  if (plain_paths || script.errorsave_on) engine_hooks.settle_snapshot();
}

namespace {

void call_pretextgosub(bool& pretext_done) {
  settle_snapshot();
  push_return(script.ScriptPos, sjis("pretextgosub処理のせいでスタックが溢れました。").c_str());
  jump_to_label(interp.pretextgosub_label);
  interp.saveon = 0;
  pretext_done = true;
}

void bracket_tag(bool& pretext_done) {
  if (script_byte(1) == '[') ++script.ScriptPos;
  call_pretextgosub(pretext_done);
}

// 【…】 becomes [[…]] in the image, searched byte by byte (a trail byte may match); without
// a closing 】 nothing is converted and the line is plain text.
bool convert_lenticular_brackets() {
  int p = script.ScriptPos + 2;
  unsigned char* s = image();
  for (; s[p] != '\0'; ++p) {
    if (s[p] != kLeftLenticularFirst || s[p + 1] != kRightLenticularSecond) continue;
    s[script.ScriptPos] = s[script.ScriptPos + 1] = '[';
    s[p] = s[p + 1] = ']';
    note_image_changed();
    return true;
  }
  return false;
}

bool starts_line() {
  int p = script.ScriptPos;
  return p == 0 || image()[p - 1] == '\n' || image()[p - 1] == '\r';
}

void text_line(int define_phase, bool& pretext_done) {
  if (!pretext_done && interp.pretextgosub_on && starts_line()) {
    call_pretextgosub(pretext_done);
    return;
  }
  if (define_phase)
    report_error(sjis("定義ブロックエラー"), sjis("*defineブロックには、表示文はおけません。"));
  pretext_done = false;
  settle_snapshot();
  engine_hooks.print_text_line();
  if (interp.menu_reset_requested) program_hooks.reset_run_state();
}

// What one pass leaves for the next.
enum class Pass : uint8_t {
  Busy,   // anything may have changed
  Quiet,  // only ScriptPos, variables and the call stack changed
  Ends,   // the run ends
};

bool run_ends(int define_phase) { return (define_phase && interp.game_started) || program.closing; }

Pass command(int define_phase) {
  const KnownStatement* known = usable_known_statement(define_phase);
  bool quiet = known && known->quiet;  // read first: the statement may take its own entry
  if (known) {
    if (!quiet) settle_snapshot();
    run_known_statement(*known);
  } else {
    dispatch_statement(define_phase);
  }
  if (quiet || (!known && dispatched_quietly))
    ++interp.variable_passes;
  else
    ++interp.state_passes;
  if (debug_trace_on && debug_step_checked()) {
    platform::message_box(platform::own_text("ステップ実行"), platform::own_text("ステップ実行中"),
                          platform::BoxButtons::Ok);
    quiet = false;
  }
  if (run_ends(define_phase)) return Pass::Ends;
  return quiet ? Pass::Quiet : Pass::Busy;
}

void label_line() {
  std::string name = read_label_operand();
  if (interp.label_log_on) engine_hooks.record_label(name);
}

// One pass of the loop: the statement, separator, label or comment at ScriptPos.
Pass step(int define_phase, bool& pretext_done) {
  unsigned char b = image()[script.ScriptPos];
  switch (kStartBytes.kinds[b]) {
    case Starts::Separator:
      ++script.ScriptPos;
      return Pass::Quiet;
    case Starts::Command:
      return command(define_phase);
    case Starts::End:
      report_error(sjis("スクリプトエラー"), sjis("ファイルの終端に達しました。"));
    case Starts::Label:
      label_line();
      return Pass::Quiet;
    case Starts::Comment:
      script.ScriptPos = end_of_line(script.ScriptPos);
      return Pass::Quiet;
    case Starts::Bracket:
      if (!interp.pretextgosub_on) break;
      bracket_tag(pretext_done);
      ++interp.state_passes;
      return Pass::Busy;
    case Starts::LeftLenticular:
      if (script_byte(1) != kLeftLenticularSecond || !interp.pretextgosub_on || !interp.zenkakko ||
          !convert_lenticular_brackets())
        break;
      bracket_tag(pretext_done);
      ++interp.state_passes;
      return Pass::Busy;
    case Starts::Text:
      break;
  }
  text_line(define_phase, pretext_done);
  // Counted once the pass is over: what it changed after its snapshot was kept is
  // copied again by the next.
  ++interp.state_passes;
  return Pass::Busy;
}

// Settled passes over separators and known quiet statements, in a row, with the read
// flags off. None of them can change what may_use_known_statements() or run_ends()
// finds, as no messages are handled. A snapshot is read by a save, which happens only
// inside a statement that is not quiet, and by the save a script error makes: so the
// snapshots of these passes are taken only when errors save (`errorsave`); otherwise
// they would all be replaced, unread, by that of the first pass that is not one of
// them. Returns with ScriptPos at that pass, settled and yet to be made.
void run_quiet_passes(int define_phase, bool snapshot_due) {
  if (!may_use_known_statements()) return;
  const bool snapshots = snapshot_due && script.errorsave_on;
  for (;;) {
    Starts kind = kStartBytes.kinds[image()[script.ScriptPos]];
    if (kind == Starts::Separator) {
      ++script.ScriptPos;
      continue;
    }
    if (kind != Starts::Command) return;
    const KnownStatement* known = known_statement_here(define_phase);
    if (!known || !known->quiet) return;
    if (snapshots) note_snapshot();
    run_known_statement(*known);
    ++interp.variable_passes;
  }
}

}  // namespace

// Every pass makes its checks in a fixed order before its statement: the reset and
// restart requests, the traps, the snapshot, the read flags. A pass is settled when the
// one before it was quiet with no trap armed: its requests and traps are as that pass
// found them, and its snapshot and read-flag tests give the same answers.
// On the plain paths no pass is settled.
void run_script(int define_phase) {
  if (define_phase) {
    jump_to_label("define");
    interp.game_started = 0;
  }
  ++interp.state_passes;  // a new run: nothing kept of an earlier one holds
  skip_blanks();
  bool pretext_done = false;
  bool settled = false, snapshot_due = false, marking_read = false;
  for (;;) {
    bool armed = false;
    if (!settled) {
      // Both requests are rare: one test covers them.
      if (program.restart_requested | program.reset_requested) {
        if (program.restart_requested) return;
        program_hooks.reset_run_state();
        program.reset_requested = 0;
        ++interp.state_passes;
      }
      armed = engine_hooks.traps_armed();
      if (armed) engine_hooks.check_traps();
      snapshot_due = !define_phase && interp.saveon && engine_hooks.text_page_empty();
      marking_read = !interp.read_flags.empty();
    } else if (!marking_read) {
      run_quiet_passes(define_phase, snapshot_due);
    }
    if (snapshot_due) note_snapshot();
    if (marking_read) mark_read();
    Pass pass = step(define_phase, pretext_done);
    if (pass == Pass::Ends) return;
    settled = pass == Pass::Quiet && !armed && !plain_paths;
  }
}

// The pass counts go on: a copy of the state taken before the reset must not match a
// later count by chance.
void reset_interpreter() {
  uint64_t state_passes = interp.state_passes, variable_passes = interp.variable_passes;
  interp = InterpreterState{};
  interp.state_passes = state_passes + 1;
  interp.variable_passes = variable_passes + 1;
}

}  // namespace tavorin
