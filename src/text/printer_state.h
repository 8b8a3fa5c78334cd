// Printer state inside the text subsystem: start values and the run reset.
#pragma once

namespace tavorin {

void reset_printer_state();
void printer_run_reset();
// The speed in force: `speed`, or the menu's speed when it is -1.
int effective_text_speed();
// The new-line step of the printer and `br`.
void new_text_line();

}  // namespace tavorin
