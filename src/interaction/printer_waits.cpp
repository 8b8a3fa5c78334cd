// The waits the printer asks for: the click wait after a text, with the click cursor
// placed after it, and the pause between two characters, which a click or Enter ends.
#include "interaction/printer_waits.h"

#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "platform/platform.h"

namespace tavorin {

void text_starts(int characters) {
  menu_flags.abort_text = false;
  input.last_text_characters = characters;
}

bool click_wait_after_text(bool page, int text_x, int text_y) {
  input.click_kind = page ? 2 : 1;
  const ClickCursor& cursor = ClickCursors[page ? 1 : 0];
  input.cursor_x = cursor.x + (cursor.relative ? text_x : 0);
  input.cursor_y = cursor.y + (cursor.relative ? text_y : 0);
  click_wait();
  bool abandoned = menu_flags.abort_text;
  menu_flags.abort_text = false;
  return abandoned;
}

bool pause_ended_by_player() {
  bool handled = platform::pump_messages() != 0;
  bool enter = input.last_message == platform::WM_CHAR && input.mouse_x == 13;
  return handled && (input.last_message == platform::WM_LBUTTONUP || enter);
}

}  // namespace tavorin
