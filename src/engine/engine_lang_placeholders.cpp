// Placeholders for variables, expressions and the utility commands.
#include "engine/parts.h"
#include "engine/random.h"
#include "engine/readers.h"
#include "engine/variables.h"

VariableState vars;

int read_int_term() { return 0; }
int read_int_expr() { return 0; }
int read_num_var_target(const char*, bool) { return 0; }
int read_str_var_target(const char*, bool) { return 0; }
// The mask keeps the index within 0 to 4095 for every int: 4096 reaches element 0 and -1 reaches
// element 4095. str_var folds its numbers the same way.
int& num_var(int n) { return vars.NumVars[n & 4095]; }
std::string& str_var(int n) { return vars.StrVars[n & 4095]; }
void check_variable_number(int) {}
void apply_int_limits() {}
void clear_local_variables() {}
void reset_variables() {}
void seed_random(uint32_t) {}
int next_random() { return 0; }
void register_language_commands() {}
void language_pass_defaults() {}
void language_run_reset() {}
#include "engine/expressions.h"
// True for both kinds, so the rest of the line runs after `if` and after `notif` alike.
bool read_condition(ConditionKind) { return true; }
std::string full_width_number(int) { return {}; }
int decimal_text_value(std::string_view) { return 0; }
