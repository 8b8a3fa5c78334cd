// The effect commands: the table, the speed settings and `print`.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/effects.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "platform/text_encoding.h"

namespace tavorin {

// Runs before the number is used as an index, which keeps it inside the 256 entries and leaves
// entries 0 and 1 to reset_effect_settings.
void check_effect_table_number(int n) {
  if (n < 2 || n > 255)
    report_error(platform::sjis("パラメータエラー"),
                 platform::sjis("effect命令の第一パラメータは2～255です。"));
}

namespace {

void cmd_effect() {
  int n = read_int_expr();
  check_effect_table_number(n);
  expect_comma();
  // A reference into the table: each field is stored as soon as its operand is read.
  EffectDefinition& e = effects.EffectTable[n];
  e.kind = read_int_expr();
  // Kind 1 takes no further operands, and the entry's duration and mask stay as they were.
  if (e.kind == 1) return;
  expect_comma();
  e.duration = read_int_expr();
  if (e.kind == 15 || e.kind == 18) {
    expect_comma();
    e.mask = read_string_operand();
  }
}

void cmd_seteffectspeed() { effects.EffectSpeed = read_int_expr(); }

void cmd_geteffectspeed() {
  int v = read_num_var_target(platform::sjis("geteffectspeedの第一引数は数字変数です。").c_str());
  num_var(v) = effects.EffectSpeed;
  apply_int_limits();
}

void cmd_effectblank() { effects.EffectBlank = read_int_expr(); }
// Takes no operand and only switches the flag on; reset_effect_settings switches it off.
void cmd_effectcut() { effects.EffectCut = true; }
// A lone number picks a table entry; a number followed by a comma is itself the kind, with a
// duration and an optional mask after it.
void cmd_print() { run_effect_operand(); }

}  // namespace

void register_effect_commands() {
  register_commands({
      {"effect", cmd_effect},
      {"seteffectspeed", cmd_seteffectspeed},
      {"geteffectspeed", cmd_geteffectspeed},
      {"effectblank", cmd_effectblank},
      {"effectcut", cmd_effectcut},
      {"print", cmd_print},
  });
}

}  // namespace tavorin
