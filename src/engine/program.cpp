// The program-wide state, and the shell's hooks before the shell installs them.
#include "engine/program.h"

namespace tavorin {

ProgramState program;
ProgramHooks program_hooks;

}  // namespace tavorin
