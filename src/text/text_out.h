// Text out: each finished page's text, as the printer showed it, for tools outside the
// game (the --text-out file and, when the player switches it on, the clipboard).
//
// A page's text is what the printer drew since the page last went out: its characters
// after variable expansion, without control codes, indentation or line breaks (the lines
// of a page are joined with nothing between them, as Japanese text reads), a ruby group
// as base(reading) or as its base alone. It goes out at every click wait and page wait
// that the printer reaches (written, automatic or appended by linepage), before a choice,
// and when a command clears the page; a page with nothing new sends nothing, so every
// piece of text goes out once.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

struct TextOutSettings {
  bool to_clipboard = false;  // the player's menu item
  bool with_readings = true;  // ruby as base(reading); false: the base alone
};
// The player's settings: they last across engine passes and resets.
extern TextOutSettings text_out;

// Characters the printer drew (Shift-JIS), and the reading of a ruby group it closed.
void text_out_append(std::string_view sjis);
void text_out_ruby_reading(const std::string& sjis_reading);
// The page so far is finished: it goes out, unless nothing was drawn since it last did.
void text_out_page_end();
// A new run or engine pass: what was not sent is forgotten.
void text_out_forget_page();

}  // namespace tavorin
