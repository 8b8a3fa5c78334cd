// The waits the printer asks for (installed in printer_hooks at start-up).
#pragma once

namespace tavorin {

// A text starts: the system menu's abandon request is cleared, and auto mode learns how
// many characters the text has.
void text_starts(int characters);
// The click wait at '@' (or '\' when `page`), the click cursor placed after the text at
// (text_x, text_y). True when the system menu abandoned the text (the request is cleared).
bool click_wait_after_text(bool page, int text_x, int text_y);
// One pass of the message pump between two characters; true when it handled a left
// click or Enter.
bool pause_ended_by_player();

}  // namespace tavorin
