/*
 * Fans command registration, the pass defaults and the run reset out to the core half first, then
 * the language half.
 */
#include "engine/commands.h"
#include "engine/parts.h"
#include "shell/lifecycle.h"

namespace tavorin {

void register_engine_commands() {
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
