// Command registration: each subsystem registers the handlers of its commands by name;
// the dispatcher places them in the fixed order of the command index. A name of the
// index that no subsystem has registered yet reports that it is not available.
#pragma once

#include <initializer_list>

namespace tavorin {

using CommandHandler = void (*)();

// The operands of one statement, learnt at its first run, so that the same statement at
// the same place can be carried out again without reading them.
struct KnownOperands {
  void (*replay)(const KnownOperands& known) = nullptr;
  int variable = 0;
  int value = 0;
  int end = 0;  // ScriptPos after the operands and their blanks
};
// Reads the operands at ScriptPos, with no effect but moving ScriptPos, and fills
// `known` when they take the one form the command can replay (the handler then does
// exactly what the replay does, and neither can fail). Returns false for any other form.
using OperandLearner = bool (*)(KnownOperands& known);

struct CommandSpec {
  const char* name;  // lower case, as in the command index
  CommandHandler handler;
  OperandLearner learn = nullptr;
  // The command only moves ScriptPos and changes variables and the call stack: it
  // pumps no messages and touches no trap, request, save switch, text cursor or read
  // flag, so the interpreter loop's next pass need not look at them again.
  bool quiet = false;
};

void register_commands(std::initializer_list<CommandSpec> commands);

// The name of the command being run, as compared (for messages that name it).
const char* current_command_name();

// Every command of the index without a handler yet ends the run with this error; the
// placeholders of what is not built yet report through it too.
[[noreturn]] void not_available(const char* command_name);

}  // namespace tavorin
