// The text printer's entry and the printer settings that the interpreter loop reads
// while it collects a text line.
#pragma once

#include <string>
#include <vector>

// One text line as the interpreter loop hands it over: the bytes after variable
// expansion (with what linepage appends), and for every byte the script position of
// the source byte it came from, so that the printer can resume exactly after a
// character of the source.
struct CollectedText {
  std::string bytes;
  std::vector<int> source;  // same length as bytes
};

void print_text(const CollectedText& text);

struct PrinterSettings {
  int textgosub_on = 0;
  std::string textgosub_label;
  int pretextgosub_on = 0;
  std::string pretextgosub_label;
  int linepage = 0;
  int linepage2 = 0;
  int clickstr_margin = 0;
  int zenkakko = 0;
  int kidoku_mode = 0;
};
extern PrinterSettings printer;

// The text cursor (column and line of the page) and the window's line count.
int text_cursor_column();
int text_cursor_line();
int text_window_lines();
