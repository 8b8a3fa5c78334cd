// The text printer's entry and the printer settings that the interpreter loop, the
// menu and the waits read or set.
#pragma once

#include <string>
#include <vector>

#include "text/text_window.h"

namespace tavorin {

// One text line as the interpreter loop hands it over: the bytes after variable
// expansion (with what linepage appends), and for every byte the script position of
// the source byte it came from, so that the printer can resume exactly after a
// character of the source.
struct CollectedText {
  std::string bytes;
  std::vector<int> source;  // same length as bytes
};

// Prints the text into the window. On return the caller handles menu_reset_requested.
void print_text(const CollectedText& text);
// A text without source positions (puttext, the repeated wait after a menu subroutine):
// a wait handed to textgosub resumes at the current script position.
void print_text(const std::string& bytes);
// Collects the text line at ScriptPos (variables expanded, numbers in full-width
// digits) and hands it to the printer.
void print_text_line();
// After the `return` of a right-click subroutine: the '@' or '\\' wait it interrupted.
void repeat_interrupted_wait();

constexpr int kMaxTextLinks = 512;

struct TextLinkEntry {
  int id = 0, left = 0, top = 0, right = 0;
};

struct PrinterSettings {
  // The engine's state, under its established names.
  bool textgosub_on = false;
  std::string textgosub_label;
  bool linepage = false;
  bool linepage2 = false;
  int clickstr_margin = 0;
  int menu_speeds[3] = {40, 10, 0};  // ms per character: slow, middle, fast
  int menu_speed_index = 1;
  bool default_speed_is_menu_first = false;
  std::string clickstr_chars;
  int indent = 0;
  bool textgosub_pending = false;
  int textgosub_kind = 0;  // 0 at '@', 1 at '\\'
  bool newline_pending = false;
  int link_color[3] = {0, 0, 0};
  TextLinkEntry TextLinks[kMaxTextLinks];
  int link_count = 0;
  bool click_page_mode = false;  // the menu's page-at-a-time setting: '@' does not wait

  // Kept by this implementation alone:
  int speed_dialog_min = 0, speed_dialog_max = 0;  // settextspeed: range of the speed dialog
  bool link_open = false;                          // between '<' and '>'
  int link_saved_color[3] = {};                    // the text colour before the link
  bool caption_replaced = false;  // debug mode: the caption shows "---" while skipping
  std::string caption_before_skip;
};
extern PrinterSettings printer;

// What the printer asks of the player's input. The interaction layer fills these in at
// start-up (connect_layers); until then the printer never waits.
struct PrinterHooks {
  // A text starts: the system menu's abandon request is cleared, and auto mode learns
  // how many characters the text has.
  void (*text_starts)(int characters) = [](int) {};
  bool (*skip_mode)() = [] { return false; };
  bool (*skip_key_down)() = [] { return false; };
  // The click wait at '@' (or at '\\' when `page`) with the cursor placed after the
  // text at (text_x, text_y). True when the system menu abandoned the text.
  bool (*click_wait)(bool page, int text_x, int text_y) = [](bool, int, int) { return false; };
  void (*timed_wait)(int ms, bool breakable) = [](int, bool) {};
  // One pass of the message pump between two characters; true when it handled a left
  // click or Enter, which show the rest of the text at once.
  bool (*pause_ended_by_player)() = [] { return false; };
};
extern PrinterHooks printer_hooks;

// The text cursor (column and line of the page) and the window's line count. Inline:
// the interpreter loop reads the cursor before every statement.
inline int text_cursor_column() { return text_window.cur_col; }
inline int text_cursor_line() { return text_window.cur_line; }
inline int text_window_lines() { return text_window.lines; }

}  // namespace tavorin
