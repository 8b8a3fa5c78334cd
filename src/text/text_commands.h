// The text commands, registered one group at a time.
#pragma once

#include "engine/commands.h"

namespace tavorin {

void register_text_window_commands();
void register_printer_commands();
void register_layout_commands();
void register_gettag_command();

}  // namespace tavorin
