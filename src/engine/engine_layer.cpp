// What the engine brings at start-up: the commands of its two halves, and their start
// values.
#include "engine/engine_layer.h"

#include "engine/engine_hooks.h"
#include "engine/parts.h"

namespace tavorin {

EngineHooks engine_hooks;

void connect_engine_layer() {
  register_core_commands();
  register_language_commands();
}

void engine_pass_defaults() {
  core_pass_defaults();
  language_pass_defaults();
}

void engine_run_reset() {
  core_run_reset();
  language_run_reset();
}

}  // namespace tavorin
