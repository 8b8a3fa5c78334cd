// Statements the dispatcher has met before: at a given position of an unchanged image a
// statement always names the same built-in command, and where its operands could be
// learnt it always does the same with them. The interpreter loop runs such a statement
// straight from here; every other statement goes through dispatch_statement.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/commands.h"
#include "engine/debug_window.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"

namespace tavorin {

struct KnownStatement {
  int position = -1;
  uint32_t generation = 0;  // of the image it was met in (never 0)
  int after = 0;            // ScriptPos after the name and its blanks
  int index = -1;           // in the command index
  const char* name = "";    // kCommandIndex[index]
  bool define_only = false;
  bool quiet = false;  // a replay, or a command registered as quiet
  CommandHandler handler = nullptr;
  KnownOperands operands;  // replay == nullptr when they are read each time
};
constexpr size_t kKnownStatements = 4096;
extern KnownStatement known_statements[kKnownStatements];
// The command being run, as compared, or "".
extern const char* running_command;
// The last statement dispatch_command ran was a quiet command or a user command's call
// (which only pushes and jumps).
extern bool dispatched_quietly;

inline KnownStatement& known_statement_at(int position) {
  return known_statements[static_cast<size_t>(position) & (kKnownStatements - 1)];
}

// Only names that nothing but the command index can claim, read with no side effects:
// no user commands, no debug trace, no pending menu reset.
inline bool may_use_known_statements() {
  return interp.UserCommands.empty() && !debug_trace_on && !interp.menu_reset_requested;
}

// The statement at ScriptPos when it was met before in this image and may be run in
// this run, or null; whether statements may be run from here at all is
// may_use_known_statements().
inline const KnownStatement* known_statement_here(int define_phase) {
  const KnownStatement& known = known_statement_at(script.ScriptPos);
  if (known.position != script.ScriptPos || known.generation != script.generation ||
      (known.define_only && !define_phase))
    return nullptr;
  return &known;
}

// The statement at ScriptPos when it is known and may be run from here, or null.
inline const KnownStatement* usable_known_statement(int define_phase) {
  return may_use_known_statements() ? known_statement_here(define_phase) : nullptr;
}

// Runs a statement usable_known_statement gave for this ScriptPos.
inline void run_known_statement(const KnownStatement& known) {
  if (known.operands.replay) {
    known.operands.replay(known.operands);  // cannot fail, so it names no command
    return;
  }
  running_command = known.name;
  script.ScriptPos = known.after;
  known.handler();
  running_command = "";
}

}  // namespace tavorin
