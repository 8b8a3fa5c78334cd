// The printer's settings: start values, run reset, the speed in force and the new-line
// step.
#include "text/printer_state.h"

#include "engine/errors.h"
#include "platform/text_encoding.h"
#include "text/lookback_hooks.h"
#include "text/printer.h"
#include "text/text_window.h"

namespace tavorin {

// Holds the one printer settings object and the steps that work on it together with the text
// window. A full reset replaces the whole object, while a run reset drops only pending waits and
// links.
PrinterSettings printer;

void reset_printer_state() { printer = PrinterSettings{}; }

void printer_run_reset() {
  printer.textgosub_pending = false;
  printer.newline_pending = false;
  printer.link_count = 0;
  printer.link_open = false;
}

int effective_text_speed() {
  int speed = text_window.speed;
  if (speed != -1) return speed;
  int index = printer.menu_speed_index;
  // An index outside 0 to 2 takes the middle entry.
  return printer.menu_speeds[index >= 0 && index < 3 ? index : 1];
}

void new_text_line() {
  TextWindow& w = text_window;
  lookback_append("\n");
  w.cur_col = 0;
  // Lines count from 0, so in a 10-line window stepping from 9 to 10 reports the error.
  w.cur_line += 1;
  if (w.cur_line == w.lines)
    report_error(platform::sjis("エラー"), platform::sjis("文字が枠をはみ出してしまいました。"));
}

}  // namespace tavorin
