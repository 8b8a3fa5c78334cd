// Arbitrary text through the printer: no crash, and no write outside the screen
// surfaces (the sanitizers of the fuzz build watch every byte). The first byte picks
// the window settings: vertical writing, ruby, shadow offset, a narrow window.
#include <cstdint>
#include <string>

#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/parts.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "text/printer.h"
#include "text/text_layer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

void prepare_screen() {
  // The smallest screen mode keeps every run cheap.
  program.ScreenWidth = 320;
  program.ScreenHeight = 240;
  create_screen_surfaces();
}

void apply_settings(uint8_t choice) {
  TextWindow& w = text_window;
  w.speed = 0;
  w.columns = 11, w.lines = 8;
  w.vertical_next = choice & 1;
  text_settings.ruby_on = (choice >> 1) & 1;
  if (choice & 4) {
    w.shadow_offset_set = 1;
    w.shadow_dx = (choice & 8) ? -3 : 700;
    w.shadow_dy = (choice & 8) ? 500 : -2;
  }
  if (choice & 16) w.win_x1 = 300, w.win_y1 = 220;
  if (choice & 32) w.columns = 1, w.lines = 200;
  if (choice & 64) w.pitch_x = 0, w.font_w = 1;
  printer.clickstr_chars = (choice & 128) ? platform::sjis("。、") : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    platform::init_for_tests();
    prepare_screen();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  scene_pass_defaults();
  text_pass_defaults();
  text_run_reset();
  input.skip_mode = 1;  // every click wait ends at once
  apply_settings(data[0]);
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // "!w" waits cannot be cut short; as "!d" they end at once in skip mode.
  for (size_t k = 0; k + 1 < text.size(); ++k)
    if (text[k] == '!' && text[k + 1] == 'w') text[k + 1] = 'd';
  try {
    print_text(text);
  } catch (const ProgramExit&) {
  }
  return 0;
}

}  // namespace tavorin
