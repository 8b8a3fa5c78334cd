// The filter and overlay commands: monocro, nega, bar, barclear, prnum, prnumclear.
#include <algorithm>
#include <array>
#include <climits>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "graphics/screen_effects.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// A `#rrggbb` operand (the '#' may be left out, as other colour operands allow).
int read_colour_operand() {
  skip_blanks();
  const bool hash = script_byte() == '#';
  int colour = read_color(script.ScriptImage.c_str() + script.ScriptPos + (hash ? 1 : 0));
  // Moves over the optional `#` and six digits by count, whatever read_color returned, so the
  // operand must be written with exactly six digits.
  script.ScriptPos += hash ? 7 : 6;
  skip_blanks();
  return colour;
}

void cmd_monocro() {
  skip_blanks();
  ScreenEffectState& e = screen_effects;
  // Here the `#` is required, although read_colour_operand could do without it, because it tells a
  // colour from the word `off`. `#ff8000` sets red 255, green 128 and blue 0.
  if (script_byte() == '#') {
    int colour = read_colour_operand();
    e.Monochrome = true;
    e.mono_red = (colour >> 16) & 255;
    e.mono_green = (colour >> 8) & 255;
    e.mono_blue = colour & 255;
  } else if (read_word() == "off") {
    e.Monochrome = false;
  } else {
    report_error(
        sjis("構文エラー"),
        sjis("monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。"));
  }
  mark_whole_screen_dirty();
}

void cmd_nega() {
  screen_effects.NegativeMode = read_int_expr();
  mark_whole_screen_dirty();
}

// The tables hold 100 entries; an index outside them stops the run.
ScreenOverlay& overlay_at(std::array<ScreenOverlay, kOverlayCount>& table, int n,
                          const char* message) {
  if (n < 0 || n >= kOverlayCount)
    report_error(sjis("エラー"), format_message(sjis(message).c_str(), n));
  return table[n];
}

// The right and bottom edges are computed in long long and then clamped, so a far-off overlay
// cannot overflow int: x 2147483600 with width 100 ends at 2147483647. An entry not in use marks
// nothing.
void mark_overlay(const ScreenOverlay& o, long long width) {
  if (!o.in_use()) return;
  auto clamp = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  };
  mark_dirty(o.x, o.y, clamp(o.x + width), clamp(static_cast<long long>(o.y) + o.h));
}

void cmd_bar() {
  int values[7];
  for (int i = 0; i < 7; ++i) {
    if (i > 0) expect_comma();
    values[i] = read_int_expr();
  }
  expect_comma();
  int colour = read_colour_operand();
  ScreenOverlay& bar = overlay_at(screen_effects.Bars, values[0], "bar命令の番号%dは0～99です。");
  // The old place is marked before the entry is overwritten, because its position is lost
  // afterwards; the second call marks the new place. Without the first, the old bar could stay on
  // the screen.
  mark_overlay(bar, bar.w);
  bar = {values[1], values[2], values[3], values[4], values[5], values[6], colour};
  mark_overlay(bar, bar.w);
}

void cmd_prnum() {
  int values[6];
  for (int i = 0; i < 6; ++i) {
    if (i > 0) expect_comma();
    values[i] = read_int_expr();
  }
  expect_comma();
  int colour = read_colour_operand();
  ScreenOverlay& number =
      overlay_at(screen_effects.Numbers, values[0], "prnum命令の番号%dは0～99です。");
  // A number is marked three times its w across, so a w of 16 marks 48 columns. The 3LL makes the
  // product 64-bit, as a w above 715827882 would overflow int.
  mark_overlay(number, 3LL * number.w);
  number = {values[1], values[2], values[3], values[4], values[5], 0, colour};
  mark_overlay(number, 3LL * number.w);
}

void cmd_barclear() { clear_bars(); }
void cmd_prnumclear() { clear_numbers(); }

}  // namespace

void register_overlay_commands() {
  register_commands({
      {"monocro", cmd_monocro},
      {"nega", cmd_nega},
      {"bar", cmd_bar},
      {"barclear", cmd_barclear},
      {"prnum", cmd_prnum},
      {"prnumclear", cmd_prnumclear},
  });
}

}  // namespace tavorin
