// The effect operand that ends the scene commands and `print`.
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// The dirty area is taken by value: run_effect empties DirtyRect before it uses it.
void compose_and_run(int kind, int duration, const std::string& mask) {
  InclusiveRect area = screen.DirtyRect;
  compose_scene(&area);
  run_effect(kind, duration, mask, &area);
}

}  // namespace

void show_change_with_table_effect(int n) {
  if (n == 0) return;  // the change shows with the next effect
  if (n < 0 || n > 255)
    report_error(platform::sjis("エラー"), platform::sjis("未定義のエフェクトを使いました"));
  const EffectDefinition& e = effects.EffectTable[n];
  compose_and_run(e.kind, e.duration, e.mask);
}

void show_change_with_effect(int kind, int duration, const std::string& mask) {
  compose_and_run(kind, duration, mask);
}

void run_effect_operand() {
  int n = read_int_expr();
  if (script_byte() != ',') {
    show_change_with_table_effect(n);
    return;
  }
  expect_comma();
  int duration = read_int_expr();
  std::string mask;
  if (script_byte() == ',') {
    expect_comma();
    mask = read_string_operand();
    if (mask.size() > 255) mask.resize(255);
  }
  show_change_with_effect(n, duration, mask);
}

}  // namespace tavorin
