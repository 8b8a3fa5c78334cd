// The command dispatcher: user commands first, then the built-in names of the command
// index, then the voice shortcuts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/command_index.h"
#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/debug_window.h"
#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/known_statements.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// Every name is compared exactly, so finding the first occurrence of the name gives
// the same command as comparing the names in order. The names sit in an open-addressed
// table with a byte hash: one hash and one comparison for most statements.
constexpr size_t kSlots = 1024;  // a power of two well above the 394 names

// FNV-1a over the bytes. The cast keeps bytes above 0x7F from being sign-extended where char is
// signed.
uint32_t name_hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Parallel arrays share the command index as their subscript. The constructor settles names and
// slots for good, while register_commands fills in the rest later, so a name can be found and
// still have a null handler.
struct CommandTable {
  CommandHandler handlers[kCommandCount] = {};
  OperandLearner learners[kCommandCount] = {};
  bool quiet[kCommandCount] = {};
  std::string_view names[kCommandCount];
  int slots[kSlots];  // index into the command index, or -1

  CommandTable() {
    std::fill(std::begin(slots), std::end(slots), -1);
    for (int i = 0; i < kCommandCount; ++i) names[i] = kCommandIndex[i];
    // find() needs the slots cleared and the names filled in before this loop. Asking it before
    // each insertion leaves a repeated name with its first index.
    for (int i = 0; i < kCommandCount; ++i)
      if (find(kCommandIndex[i]) < 0) slots[free_slot(kCommandIndex[i])] = i;
  }
  size_t free_slot(std::string_view name) const {
    size_t slot = name_hash(name) & (kSlots - 1);
    while (slots[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
    return slot;
  }
  // Probing ends at the name or at an empty slot, whose -1 doubles as the "not found" result.
  // Entries are never removed, so an empty slot proves the name absent, and the table must keep at
  // least one or a search for an unlisted name would not end.
  int find(std::string_view name) const {
    for (size_t slot = name_hash(name) & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
      int index = slots[slot];
      if (index < 0 || name == names[index]) return index;
    }
  }
  // Gives the same answer as find() by a plain scan; run_builtin uses it when plain_paths is set.
  int find_in_order(std::string_view name) const {
    for (int i = 0; i < kCommandCount; ++i)
      if (name == names[i]) return i;
    return -1;
  }
};

CommandTable table;

}  // namespace

KnownStatement known_statements[kKnownStatements];
const char* running_command = "";
bool dispatched_quietly = false;

[[noreturn]] void not_available(const char* command_name) {
  report_error(sjis("命令エラー"),
               format_message(sjis("命令\"%s\"はまだ使えません。").c_str(), command_name));
}

namespace {

[[noreturn]] void unknown_command(std::string_view name) {
  report_error(sjis("構文エラー"),
               format_message(sjis("不正な命令\"%s\"です。").c_str(), std::string(name).c_str()));
}

bool is_user_command(std::string_view name) {
  for (const std::string& command : interp.UserCommands)
    if (command == name) return true;
  return false;
}

// ScriptPos already stands after the name here, so the subroutine returns to what follows it. The
// quiet flag is set by hand because this path does not go through run_index.
void call_user_command(std::string_view name) {
  push_return(script.ScriptPos, sjis("defsub文のせいでスタックが溢れました。").c_str());
  jump_to_label(name);
  dispatched_quietly = true;
}

// A missing handler ends the run before settle_snapshot is called. The name is set only around the
// handler, so current_command_name() gives an empty string once it has returned.
// dispatched_quietly is written last, so that it describes this command even if the handler
// dispatched another.
void run_index(int index) {
  CommandHandler handler = table.handlers[index];
  if (!handler) not_available(kCommandIndex[index]);
  if (!table.quiet[index]) settle_snapshot();
  running_command = kCommandIndex[index];
  handler();
  running_command = "";
  dispatched_quietly = table.quiet[index];
}

// A define-only command outside the define phase is treated like a name that is not in the index:
// the voice shortcut gets it first, and if that declines, it is reported as an unknown command.
void run_builtin(std::string_view name, int define_phase) {
  int index = plain_paths ? table.find_in_order(name) : table.find(name);
  if (index >= 0 && (define_phase || !is_define_only(index))) {
    run_index(index);
    return;
  }
  settle_snapshot();
  if (!engine_hooks.play_voice_shortcut(name)) unknown_command(name);
}

}  // namespace

// A name outside the index is a programming mistake and aborts at once. Registering a name again
// replaces its handler, learner and quiet flag together.
void register_commands(std::initializer_list<CommandSpec> commands) {
  for (const CommandSpec& command : commands) {
    int index = table.find(command.name);
    if (index < 0) {
      std::fprintf(stderr, "tavorin: command '%s' is not in the command index\n", command.name);
      std::abort();
    }
    table.handlers[index] = command.handler;
    table.learners[index] = command.learn;
    table.quiet[index] = command.quiet;
  }
}

const char* current_command_name() { return running_command; }

namespace {

// The operands are read from the position after the name; ScriptPos is put back for
// the handler, which reads them again.
KnownOperands learn_operands(int index) {
  KnownOperands operands;
  OperandLearner learn = table.learners[index];
  if (!learn) return operands;
  int after = script.ScriptPos;
  // A learner may have set replay before it met a form it cannot handle; clearing it here makes
  // its false answer count.
  if (!learn(operands)) operands.replay = nullptr;
  script.ScriptPos = after;
  return operands;
}

}  // namespace

// Records the statement under its start position where that is allowed, then dispatches it the
// usual way. Recording does not replace this run: the handler still reads its own operands.
void dispatch_statement(int define_phase) {
  int start = script.ScriptPos;
  std::string_view name = read_word_view(interp.command_name);
  // True only if the name lies in the script image exactly at start. A view into the command_name
  // buffer, or one that begins after skipped bytes, fails the test and is not recorded.
  bool read_in_place = !name.empty() && name.data() == script.ScriptImage.c_str() + start;
  if (!plain_paths && may_use_known_statements() && script.generation != 0 && read_in_place &&
      name[0] != '_') {
    int index = table.find(name);
    if (index >= 0 && table.handlers[index]) {
      KnownOperands operands = learn_operands(index);
      // learn_operands has put ScriptPos back, so the third value is the position right after the
      // name. The flag before the handler is true for a quiet command even when it has no replay.
      known_statement_at(start) = {start,
                                   script.generation,
                                   script.ScriptPos,
                                   index,
                                   kCommandIndex[index],
                                   is_define_only(index),
                                   operands.replay != nullptr || table.quiet[index],
                                   table.handlers[index],
                                   operands};
    }
  }
  dispatch_command(name, define_phase);
}

// A pending menu reset takes the place of the command, and the name already read is dropped.
// Otherwise user commands win over built-in ones, unless a leading `_` skips that check: with a
// user command `goto` defined, `goto` calls its label and `_goto` runs the built-in. The trace
// comes before the `_` is removed and shows the name as written.
void dispatch_command(std::string_view name, int define_phase) {
  dispatched_quietly = false;
  if (interp.menu_reset_requested) {
    program_hooks.reset_run_state();
    return;
  }
  if (debug_trace_on) debug_trace_command(std::string(name));
  std::string_view wanted = name;
  if (!wanted.empty() && wanted[0] == '_') {
    wanted.remove_prefix(1);
  } else if (is_user_command(wanted)) {
    call_user_command(wanted);
    return;
  }
  run_builtin(wanted, define_phase);
}

}  // namespace tavorin
