// The text subsystem's command registration.
#include "text/text_commands.h"

namespace tavorin {

void register_text_commands() {
  register_text_window_commands();
  register_printer_commands();
  register_layout_commands();
}

}  // namespace tavorin
