// The text cursor followed through the script as the printer moves it: wraps at the
// window's columns, a new line at the end of each text line unless it ends in `/`, the
// page cleared at `\`, `br`, `locate`, `textclear` and `setwindow`. The printer stops
// the game when a new line passes the window's last line; the checker warns there.
//
// The cursor the checker keeps is never ahead of the one of the run: where a run-time
// value, a jump or a subroutine decides, it goes back to the page's start, the least
// the run can have, in the widest window the script sets. A warning therefore holds on
// every path.
#pragma once

#include <string>
#include <vector>

#include "tavcheck.h"

namespace tavorin {

class TextPage {
 public:
  explicit TextPage(Findings& findings) : findings_(findings) {}
  // What the whole script sets of the window: where the flow comes from elsewhere, the
  // widest window it ever sets stands for the one of the run (0 when a size is a
  // run-time value), and vertical writing anywhere leaves the cursor unfollowed.
  void prescan(const std::string& image);

  // A text line of the script, bytes [start, end) of the image.
  void text_line(int start, int end);
  // A command and its operands as written; `conditional` when an `if` decides whether
  // it runs; `user` for a command defined by the script.
  void command(const std::string& name, const std::vector<OperandText>& ops, bool conditional,
               bool user, bool in_define);
  // Somewhere the flow may come from elsewhere (a label).
  void flow_joins() { flow_unknown(); }

 private:
  void print(const std::string& text, int base, int script_bytes);
  void new_line(int position);
  void page_wait();
  void unknown();
  // A jump, a subroutine or a routine of the script ran: the window may be any it sets.
  void flow_unknown();

  Findings& findings_;
  int columns_ = 0, lines_ = 0;  // 0: not known, nothing is followed
  int col_ = 0, line_ = 0;
  bool exact_ = false;  // the cursor is the run's own, not only a bound
  int indent_ = 0;
  bool vertical_somewhere_ = false;
  int widest_columns_ = 0, widest_lines_ = 0;
  bool widest_known_ = true;
  bool warned_ = false;  // once a page
  std::string clickstr_;
  bool clickstr_unknown_ = false;  // the characters are a run-time value
  int clickstr_margin_ = -1;       // -1: not known
  bool linepage_ = false, linepage2_ = false;
  bool waits_handed_ = false;  // textgosub or rgosub: the waits run script code
  bool pretext_ = false;       // a routine runs before every text line
};

}  // namespace tavorin
