// Commands of the printer: speed, automatic waits, cursor, page, textgosub, tags, kidoku mode.
#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"
#include "text/lookback_hooks.h"
#include "text/printer.h"
#include "text/printer_state.h"
#include "text/text_commands.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Script command handlers that read their operands in the order the script writes them and store
// the results in the shared printer, text_window and interp state, which the printing code
// consults later. A few act at once instead: they start a line, print a string, or commit and
// clear the page. The table at the end ties each handler to its command word.
const std::string& msg(const char* utf8) { return platform::sjis(utf8); }

void cmd_textspeed() { text_window.speed = read_int_expr(); }
void cmd_textspeeddefault() {
  // A speed of -1 makes effective_text_speed fall back to the menu's speed, so without the flag
  // the player's choice applies.
  text_window.speed = printer.default_speed_is_menu_first ? printer.menu_speeds[0] : -1;
}

void cmd_defaultspeed() {
  for (int k = 0; k < 3; ++k) {
    if (k) expect_comma();
    printer.menu_speeds[k] = read_int_expr();
  }
}

void cmd_settextspeed() {
  printer.speed_dialog_min = read_int_expr();
  expect_comma();
  printer.speed_dialog_max = read_int_expr();
}

void cmd_clickstr() {
  printer.clickstr_chars = read_string_operand();
  expect_comma();
  printer.clickstr_margin = read_int_expr();
}

// With this flag print_text_line appends a '\' wait to the end of each collected line.
void cmd_linepage() { printer.linepage = true; }
void cmd_linepage2() {
  printer.linepage2 = true;
  printer.clickstr_margin = read_int_expr();
}

void cmd_indent() { printer.indent = read_int_expr(); }

void cmd_locate() {
  text_window.cur_col = read_int_expr();
  expect_comma();
  text_window.cur_line = read_int_expr();
}

void cmd_br() { new_text_line(); }

void cmd_puttext() {
  print_text(read_string_operand());
  // A menu reset requested by the time the text is printed is carried out here, after print_text
  // has returned.
  if (interp.menu_reset_requested) program_hooks.reset_run_state();
}

void cmd_textclear() {
  lookback_commit_page();
  clear_text_page();
}

void cmd_textcommit() { lookback_commit_page(); }

void cmd_linkcolor() {
  for (int k = 0; k < 3; ++k) {
    if (k) expect_comma();
    printer.link_color[k] = read_int_expr();
  }
}

void cmd_textgosub() {
  printer.textgosub_label = read_label_operand();
  // While this is on, print_text_line ends a collected line right after an '@' or '\'.
  printer.textgosub_on = true;
}

void cmd_pretextgosub() {
  // Label and flag live in interp, so reset_printer_state leaves them alone.
  interp.pretextgosub_label = read_label_operand();
  interp.pretextgosub_on = true;
}

void cmd_zenkakko() { interp.zenkakko = true; }

void cmd_texec() {
  // The pending flag is cleared before the work, so a second texec does nothing until the flag is
  // set again.
  if (!printer.textgosub_pending) return;
  printer.textgosub_pending = false;
  TextWindow& w = text_window;
  if (printer.textgosub_kind == 1) {
    w.cur_col = w.cur_line = 0;
    lookback_commit_page();
    // At column 0 no line is added, which avoids a blank one.
    clear_text_page();
  } else if (printer.newline_pending && w.cur_col > 0) {
    new_text_line();
  }
}

void cmd_ispage() {
  num_var(read_num_var_target(msg("ispageの引数は数字変数です。").c_str())) =
      printer.textgosub_kind;
}

// Both targets are read before either is written, so evaluating the second operand cannot see the
// new x.
void store_position(const char* error, int x, int y) {
  int vx = read_num_var_target(error);
  expect_comma();
  int vy = read_num_var_target(error);
  num_var(vx) = x;
  num_var(vy) = y;
}

void cmd_getcursorpos() {
  const TextWindow& w = text_window;
  bool v = w.vertical != 0;
  int x =
      v ? w.text_x + (w.columns - w.cur_line - 1) * w.pitch_x : w.text_x + w.pitch_x * w.cur_col;
  int y = v ? w.text_y + w.pitch_y * w.cur_col : w.text_y + w.pitch_y * w.cur_line;
  store_position(msg("getcurposの第１，２引数は数字変数です。").c_str(), x, y);
}

void cmd_getnextline() {
  const TextWindow& w = text_window;
  store_position(msg("getnextlineの第１，２引数は数字変数です。").c_str(), w.text_x,
                 w.text_y + (w.cur_line + 1) * w.pitch_y);
}

void cmd_kidokumode() { interp.kidoku_mode = read_int_expr() != 0; }

}  // namespace

void register_printer_commands() {
  register_commands({
      {"textspeed", cmd_textspeed},
      {"textspeeddefault", cmd_textspeeddefault},
      {"defaultspeed", cmd_defaultspeed},
      {"settextspeed", cmd_settextspeed},
      {"clickstr", cmd_clickstr},
      {"linepage", cmd_linepage},
      {"linepage2", cmd_linepage2},
      {"indent", cmd_indent},
      {"locate", cmd_locate},
      {"br", cmd_br},
      {"puttext", cmd_puttext},
      {"textclear", cmd_textclear},
      {"textcommit", cmd_textcommit},
      {"linkcolor", cmd_linkcolor},
      {"textgosub", cmd_textgosub},
      {"pretextgosub", cmd_pretextgosub},
      {"zenkakko", cmd_zenkakko},
      {"texec", cmd_texec},
      {"ispage", cmd_ispage},
      {"getcursorpos", cmd_getcursorpos},
      {"getnextline", cmd_getnextline},
      {"kidokumode", cmd_kidokumode},
  });
}

}  // namespace tavorin
