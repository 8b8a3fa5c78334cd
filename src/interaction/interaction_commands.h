// The interaction commands, registered one group at a time.
#pragma once

namespace tavorin {

void register_input_commands();         // waits, clicks, timers, traps, skip and auto mode
void register_program_wait_commands();  // winexec

}  // namespace tavorin
