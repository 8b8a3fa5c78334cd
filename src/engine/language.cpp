// The language half of the engine: its commands and the points at which its state is
// put back to the start values.
#include "engine/expression_nesting.h"
#include "engine/language_commands.h"
#include "engine/parts.h"
#include "engine/variables.h"

namespace tavorin {

void register_language_commands() {
  register_variable_commands();
  register_arithmetic_commands();
  register_string_commands();
  register_date_commands();
  register_label_commands();
  register_host_commands();
}

// Every variable starts at 0 and the empty string; the global ones are then loaded from
// the global file, when there is one.
void language_pass_defaults() {
  reset_variables();
  expression_nesting = {};
}

void language_run_reset() { clear_local_variables(); }

}  // namespace tavorin
