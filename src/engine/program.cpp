// The program-wide state, and the hooks of the engine before the layers above fill them in.
#include "engine/program.h"

#include "engine/engine_hooks.h"

namespace tavorin {

ProgramState program;
ProgramHooks program_hooks;
EngineHooks engine_hooks;

}  // namespace tavorin
