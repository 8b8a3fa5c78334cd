// The commands that shake and white out the screen.
#include "engine/commands.h"
#include "engine/readers.h"
#include "graphics/parts.h"
#include "graphics/shake_effects.h"

namespace tavorin {

namespace {

// Reads the operands of the shake and white-out commands in script order and hands them straight
// to the functions that run the effects; the two-operand commands share one reader, which requires
// a comma between the values.
void read_two(int& a, int& b) {
  a = read_int_expr();
  expect_comma();
  b = read_int_expr();
}

void cmd_quake() {
  int amplitude, ms;
  read_two(amplitude, ms);
  run_quake(amplitude, ms);
}

// n sets both the number of swings and their reach.
void cmd_quakex() {
  int n, ms;
  read_two(n, ms);
  run_quake_x(n, ms);
}

void cmd_quakey() {
  int n, ms;
  read_two(n, ms);
  run_quake_y(n, ms);
}

void cmd_flushout() { run_flushout(read_int_expr()); }

}  // namespace

void register_shake_commands() {
  register_commands({
      {"quake", cmd_quake},
      {"quakex", cmd_quakex},
      {"quakey", cmd_quakey},
      {"flushout", cmd_flushout},
      {"yugami", cmd_flushout},
  });
}

}  // namespace tavorin
