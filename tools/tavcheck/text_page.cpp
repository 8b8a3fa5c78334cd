// The text cursor through the pages (see text_page.h).
#include "text_page.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/script_image.h"
#include "platform/text_encoding.h"
#include "text/kinsoku.h"

namespace tavorin {

namespace {

// A variable, alias or expression contains other characters and is refused, leaving `value`
// untouched, so callers use it only after a true result.
bool literal_number(const OperandText& op, int& value) {
  if (op.literal || op.text.empty() ||
      op.text.find_first_not_of("-0123456789") != std::string::npos)
    return false;
  value = std::atoi(op.text.c_str());
  return true;
}

bool is_reference_byte(unsigned char b) { return std::isalnum(b) || b == '_'; }

// Commands after which the cursor is not known: the flow goes elsewhere or comes back
// from elsewhere, or the command clears the page in ways a run decides (choices, button
// waits, loads).
bool leaves_cursor_unknown(const std::string& name) {
  static const char* const kNames[] = {
      "gosub",         "goto",     "return",     "skip",      "jumpf",        "jumpb",
      "tablegoto",     "for",      "next",       "break",     "select",       "selgosub",
      "selnum",        "csel",     "cselgoto",   "cselbtn",   "texec",        "end",
      "reset",         "loadgame", "systemcall", "btnwait",   "btnwait2",     "textbtnwait",
      "selectbtnwait", "tbtnwait", "rgosub",     "textgosub", "pretextgosub", "definereset",
      "game"};
  // Whole names are compared, so a longer command that merely begins with one of these does not
  // match.
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// The engine's kinsoku lists as two tables: every character in them begins with 0x81.
struct KinsokuTables {
  bool no_begin[256] = {}, no_end[256] = {};
  // Filled once for all 256 low bytes, so that the test made for each printed character is an
  // index and not a search through the lists.
  KinsokuTables() {
    for (int low = 0; low < 256; ++low) {
      auto c = static_cast<DoubleByte>(0x8100 | low);
      no_begin[low] = may_not_begin_line(c);
      no_end[low] = may_not_end_line(c);
    }
  }
};
const KinsokuTables& kinsoku_tables() {
  static const KinsokuTables tables;
  return tables;
}
// The high byte is tested first, so 0, which stands for "no character", and characters of other
// rows give false.
bool no_begin(DoubleByte c) { return (c >> 8) == 0x81 && kinsoku_tables().no_begin[c & 0xFF]; }
bool no_end(DoubleByte c) { return (c >> 8) == 0x81 && kinsoku_tables().no_end[c & 0xFF]; }

// The double-byte characters after a printed one, collected as the printer's look-ahead
// collects them (at most 128 steps, NUL ends), but only as far as they are asked for:
// the kinsoku count mostly needs two.
class Ahead {
 public:
  Ahead(const std::string& text, size_t from) : t_(text), k_(from) {}
  bool has(size_t i) {
    // The scan resumes where the last call stopped: `k_`, `steps_` and `count_` persist, so asking
    // again for a character already collected reads nothing new.
    while (count_ <= i && steps_ < 128 && k_ < t_.size()) {
      ++steps_;
      auto b = static_cast<unsigned char>(t_[k_]);
      if (b == 0) {
        // Spending the whole step budget makes the end final; otherwise a later call would start
        // again at the NUL.
        steps_ = 128;
        break;
      }
      if (platform::is_sjis_lead(b) && platform::cell_length(t_, k_) == 2) {
        got_[count_++] = static_cast<DoubleByte>(b << 8 | static_cast<unsigned char>(t_[k_ + 1]));
        k_ += 2;
        continue;
      }
      // Only a wait met before the first double-byte character counts; half-width characters in
      // between are stepped over.
      if ((b == '@' || b == '\\') && count_ == 0) wait_before_first_ = true;
      ++k_;
    }
    return count_ > i;
  }
  DoubleByte operator[](size_t i) { return has(i) ? got_[i] : 0; }
  bool wait_before_first() {
    has(0);
    return wait_before_first_;
  }
  // Counts how many of the following characters are chained to their successor, because one may
  // not end a line or the next may not begin one. If the first is chained to the second but the
  // second not to the third, the result is 1. With fewer than two characters ahead it is 0.
  int kinsoku_count() {
    int k = 0;
    for (size_t i = 0; has(i + 1); ++i) {
      if (no_end(got_[i]) || no_begin(got_[i + 1])) {
        ++k;
        continue;
      }
      break;
    }
    return k;
  }

 private:
  const std::string& t_;
  size_t k_;
  int steps_ = 0;
  bool wait_before_first_ = false;
  DoubleByte got_[64];  // 128 steps hold at most 64 characters
  size_t count_ = 0;
};

}  // namespace

namespace {

bool is_word_byte(unsigned char b) { return std::isalnum(b) || b == '_'; }

// The operands of the statement after `at` (to the end of its line), split at commas.
std::vector<std::string> operand_words(const std::string& image, size_t at) {
  // Starts with one empty word, so a command without operands yields one word, "", and not an
  // empty list; `tateyoko` alone therefore counts as vertical in prescan.
  std::vector<std::string> words(1);
  for (; at < image.size() && image[at] != '\n' && image[at] != ':' && image[at] != ';'; ++at) {
    char c = image[at];
    if (c == ',')
      words.emplace_back();
    else if (c != ' ' && c != '\t' && c != '\r')
      words.back() += c;
  }
  return words;
}

bool is_integer(const std::string& word) {
  return !word.empty() && word.find_first_not_of("-0123456789") == std::string::npos;
}

}  // namespace

// Must run before the script is followed, since flow_unknown takes its window from here. It is a
// plain search of the image, so a name inside a comment or a string counts too; that can only
// widen the window or stop the following.
void TextPage::prescan(const std::string& image) {
  for (const char* name : {"setwindow", "tateyoko"}) {
    size_t length = std::strlen(name);
    for (size_t at = image.find(name); at != std::string::npos; at = image.find(name, at + 1)) {
      if (at > 0 && is_word_byte(image[at - 1])) continue;
      size_t after = at + length;
      if (name[0] == 's' && after < image.size() && image[after] == '3') ++after;
      if (after < image.size() && is_word_byte(image[after])) continue;  // setwindow2, …
      std::vector<std::string> words = operand_words(image, after);
      if (name[0] == 't') {
        if (words.size() != 1 || words[0] != "0") vertical_somewhere_ = true;
      } else if (words.size() < 4 || !is_integer(words[2]) || !is_integer(words[3])) {
        // One size that is not a literal spoils the bound for the whole script; flow_unknown then
        // sets the window to 0 and text_line follows nothing.
        widest_known_ = false;
      } else {
        // The two maxima are independent: windows of 20 by 10 and 30 by 5 give 30 by 10, at least
        // as roomy as either, so a warning is not given too early.
        widest_columns_ = std::max(widest_columns_, std::atoi(words[2].c_str()));
        widest_lines_ = std::max(widest_lines_, std::atoi(words[3].c_str()));
      }
    }
  }
}

void TextPage::flow_unknown() {
  unknown();
  // No indent is the smallest, which keeps the cursor from running ahead of the real one.
  indent_ = 0;
  columns_ = widest_known_ ? widest_columns_ : 0;
  lines_ = widest_known_ ? widest_lines_ : 0;
}

void TextPage::unknown() {
  col_ = line_ = 0;
  exact_ = false;
}

void TextPage::page_wait() {
  col_ = line_ = 0;
  // When waits run script code, that code may print or move the cursor, so the page start is then
  // only a lower bound.
  exact_ = !waits_handed_;
  warned_ = false;
}

void TextPage::new_line(int position) {
  col_ = 0;
  line_ += 1;
  // Lines count from 0, so in a window of 10 lines the tenth new line brings `line_` to 10, the
  // first line outside.
  if (line_ == lines_ && !warned_) {
    findings_.warning(position, "this text goes past the last of the text window's " +
                                    std::to_string(lines_) + " lines");
    warned_ = true;
  }
}

void TextPage::print(const std::string& t, int base, int script_bytes) {
  // Where a byte of the text stands in the script (what linepage appends: at the end).
  auto where = [&](size_t i) {
    // Clamped for a byte that text_line appended: with 10 script bytes, index 10 is reported at
    // `base` + 9. With `script_bytes` 0, as for `puttext`, everything is reported at `base`.
    return script_bytes > 0 ? base + std::min(static_cast<int>(i), script_bytes - 1) : base;
  };
  enum { None, Base, Ruby } ruby = None;
  bool marked = false;  // `_` before the character: no automatic wait
  for (size_t i = 0; i < t.size();) {
    unsigned char b = t[i];
    switch (b) {
      case ' ':
      case '\t':
        ++i;
        continue;
      case '@':
      case '\\':
        ++i;
        if (b == '\\') page_wait();
        if (waits_handed_) flow_unknown();  // the wait runs a routine of the script
        continue;
      case '/':
        // Returning here skips the closing new_line, so `col_` carries over into the next text.
        if (i + 1 == t.size()) return;  // the next text goes on on this line
        // In `(base/reading)` the state goes from Base to Ruby at the slash and to None at the
        // bracket; characters read in Ruby take no cell.
        if (ruby == Base) ruby = Ruby;
        ++i;
        continue;
      case '_':
        if (i + 1 < t.size() && (t[i + 1] == '@' || t[i + 1] == '\\')) {
          i += 2;
        } else {
          marked = true;
          ++i;
        }
        continue;
      case '!':
        if (i + 1 < t.size() && (t[i + 1] == 'w' || t[i + 1] == 'd' || t[i + 1] == 's')) {
          i += 2;
          if (i < t.size() && t[i] == 'd') ++i;
          while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        } else {
          ++i;
        }
        continue;
      case '#':
        // The sign and the six bytes after it print nothing. `i` may pass the end of a short text,
        // which the loop condition handles.
        i += 7;
        continue;
      case '&':
      case '<':
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        continue;
      case '>':
        ++i;
        continue;
      case '(':
        ruby = Base;
        ++i;
        continue;
      case '%':
      case '$':
      case '?':
        // A variable's text, known only at run time.
        unknown();
        ++i;
        while (i < t.size() && (is_reference_byte(t[i]) || t[i] == '[' || t[i] == ']')) ++i;
        continue;
      default:
        break;
    }
    if (b == ')' && ruby == Ruby) {
      ruby = None;
      ++i;
      continue;
    }
    size_t length = platform::cell_length(t, i);
    size_t end = i + length;
    DoubleByte printed =
        length == 2 && platform::is_sjis_lead(b)
            ? static_cast<DoubleByte>(b << 8 | static_cast<unsigned char>(t[i + 1]))
            : 0;
    int position = where(i);
    i = end;
    if (ruby == Ruby) continue;
    Ahead ahead(t, end);
    col_ += 1;
    // Each printed character takes one column, half-width or not. In a window of 20 columns the
    // line breaks after the 20th; if one following character is chained to its successor, it
    // breaks after the 19th, so that they move down together.
    if (col_ + ahead.kinsoku_count() >= columns_) {
      new_line(position);
      col_ += indent_;
    }
    bool unmarked = !marked;
    marked = false;
    // Any unmarked double-byte character could be one that waits and clears the page, so the
    // cursor falls back to the page start after each.
    if (clickstr_unknown_ && unmarked && printed) {
      unknown();
      continue;
    }
    if (clickstr_.empty() || !unmarked || !printed || !in_character_list(clickstr_, printed))
      continue;
    // Without the exact line or the margin it cannot be told whether this wait clears the page, so
    // the lower bound is taken.
    if (!exact_ || clickstr_margin_ < 0) {
      unknown();
    } else if (!ahead.wait_before_first() &&
               (!ahead.has(0) || !in_character_list(clickstr_, ahead[0])) &&
               line_ >= lines_ - clickstr_margin_) {
      // Reached on the last of a run of such characters, with no written wait following, and only
      // near the bottom: with 10 lines and a margin of 3, from `line_` 7 on. Higher up the page
      // stays and the cursor does not move.
      page_wait();
    }
  }
  // After a closing `\` the column is 0, so a page that was just cleared does not begin with an
  // empty line.
  if (col_ > 0) new_line(where(t.size() - 1));
}

void TextPage::text_line(int start, int end) {
  // Comes before the size test because it may replace the window's size.
  if (pretext_) flow_unknown();
  if (columns_ <= 0 || lines_ <= 0 || vertical_somewhere_) return;
  std::string t(script.ScriptImage, start, end - start);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.pop_back();
  bool after_unknown = false;
  if (linepage_) {
    t += '\\';
  } else if (linepage2_) {
    if (exact_ && clickstr_margin_ >= 0)
      t += line_ < lines_ - clickstr_margin_ ? '@' : '\\';
    else
      after_unknown = true;
  }
  print(t, start, end - start);
  if (after_unknown) unknown();
}

void TextPage::command(const std::string& name, const std::vector<OperandText>& ops,
                       bool conditional, bool user, bool in_define) {
  int value = 0;
  if (name == "setwindow" || name == "setwindow3") {
    int columns = 0, lines = 0;
    if (conditional || ops.size() < 4 || !literal_number(ops[2], columns) ||
        !literal_number(ops[3], lines))
      columns = lines = 0;
    // A size of 0 stops the following until another `setwindow` or a flow_unknown supplies a
    // usable one.
    columns_ = columns;
    lines_ = lines;
    page_wait();
    // Overrides page_wait, which leaves the cursor inexact when waits run script code; no wait
    // happens here.
    exact_ = true;
  } else if (name == "textclear") {
    page_wait();
    exact_ = !conditional;
    if (conditional) unknown();
  } else if (name == "locate") {
    int col = 0, line = 0;
    if (!conditional && ops.size() == 2 && literal_number(ops[0], col) &&
        literal_number(ops[1], line) && col >= 0 && line >= 0) {
      col_ = col;
      line_ = line;
      exact_ = true;
      // The cursor may have moved back up, so the same page can overflow again and be reported
      // again.
      warned_ = false;
    } else {
      unknown();
    }
  } else if (name == "br") {
    if (conditional)
      unknown();
    else if (columns_ > 0 && lines_ > 0 && !vertical_somewhere_)
      new_line(ops.empty() ? 0 : ops[0].start);
  } else if (name == "indent") {
    indent_ =
        !conditional && ops.size() == 1 && literal_number(ops[0], value) && value > 0 ? value : 0;
  } else if (name == "puttext") {
    if (conditional || ops.size() != 1 || !ops[0].literal) {
      unknown();
    } else if (columns_ > 0 && lines_ > 0 && !vertical_somewhere_) {
      print(ops[0].text, ops[0].start, 0);
    }
  } else if (name == "clickstr" && in_define) {
    clickstr_unknown_ = ops.empty() || !ops[0].literal;
    clickstr_ = clickstr_unknown_ ? std::string() : ops[0].text;
    clickstr_margin_ = ops.size() >= 2 && literal_number(ops[1], value) ? value : -1;
  } else if (name == "linepage" && in_define) {
    linepage_ = true;
  } else if (name == "linepage2" && in_define) {
    linepage2_ = true;
    // Shares the margin with `clickstr`; whichever comes later in the define block decides it.
    clickstr_margin_ = ops.size() >= 1 && literal_number(ops[0], value) ? value : -1;
  } else if ((name == "textgosub" || name == "rgosub") && in_define) {
    // Outside the define block these names fall through to the last branch and count as a change
    // of flow.
    waits_handed_ = true;
  } else if (name == "pretextgosub" && in_define) {
    pretext_ = true;
  } else if (user || leaves_cursor_unknown(name)) {
    flow_unknown();
  }
}

}  // namespace tavorin
