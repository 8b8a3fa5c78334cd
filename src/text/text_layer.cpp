// What the text layer brings at start-up: its commands, and its answers to the layers
// below it.
#include "text/text_layer.h"

#include "engine/engine_hooks.h"
#include "text/printer.h"
#include "text/text_commands.h"

namespace tavorin {

void connect_text_layer() {
  register_text_window_commands();
  register_printer_commands();
  register_layout_commands();
  engine_hooks.print_text_line = print_text_line;
  engine_hooks.repeat_interrupted_wait = repeat_interrupted_wait;
  engine_hooks.text_page_empty = [] { return text_cursor_column() == 0 && text_cursor_line() == 0; };
}

}  // namespace tavorin
