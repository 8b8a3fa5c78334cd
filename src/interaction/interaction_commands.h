// The interaction commands, registered one group at a time.
#pragma once

namespace tavorin {

void register_input_commands();         // waits, clicks, timers, traps, skip and auto mode
void register_program_wait_commands();  // winexec
void register_button_commands();        // buttons, their waits, text links and spstr
void register_choice_commands();        // select, selgosub, selnum and the custom choices

}  // namespace tavorin
