// What the text layer brings at start-up: its commands, and its answers to the layers
// below it.
#include "text/text_layer.h"

#include "engine/engine_hooks.h"
#include "graphics/graphics_hooks.h"
#include "text/lookback.h"
#include "text/printer.h"
#include "text/string_image.h"
#include "text/text_commands.h"
#include "text/text_window.h"
#include "text/window_compose.h"

namespace tavorin {

// Plugs the text code into the lower layers by registering its script commands and filling the
// engine's and graphics code's hook tables. Those layers then call back through the hooks without
// naming the text code directly.
PrinterHooks printer_hooks;

void connect_text_layer() {
  register_text_window_commands();
  register_printer_commands();
  register_layout_commands();
  register_gettag_command();
  register_lookback_commands();
  engine_hooks.print_text_line = print_text_line;
  engine_hooks.repeat_interrupted_wait = repeat_interrupted_wait;
  engine_hooks.text_page_empty = [] {
    return text_cursor_column() == 0 && text_cursor_line() == 0;
  };
  graphics_hooks.compose_text_window = compose_text_window;
  graphics_hooks.hide_window_for_change = hide_window_for_change;
  graphics_hooks.window_erase_keeps_standing = [] { return text_window.erase_keep_standing; };
  // This hands out the address of the window's own image, not a copy.
  graphics_hooks.window_frame_image = [] { return &text_window.win_image; };
  graphics_hooks.render_string_image = render_string_image;
  graphics_hooks.chosen_face = [] { return text_settings.chosen_face; };
}

}  // namespace tavorin
