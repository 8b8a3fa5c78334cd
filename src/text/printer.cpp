// The text printer: one collected text line into the window, character by character,
// with its control characters, waits, wrapping and ruby.
#include "text/printer.h"

#include <algorithm>
#include <climits>

#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/scene.h"
#include "platform/platform.h"
#include "text/kinsoku.h"
#include "text/lookback_hooks.h"
#include "text/printer_state.h"
#include "text/ruby.h"
#include "text/text_out.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Prints one text by walking its bytes with a PrintRun, which acts on control characters and draws
// the others cell by cell at a pen position. The pen belongs to the run, while column, line, speed
// and colour live in text_window and outlast it; place_from_cursor derives the pen from them at
// the start, after a wrap and after a page clear. A ruby group goes from None or Closed to Base,
// Ruby and Closed. Handlers move i_ past what they consume, and run ends at a 0 byte, at a final
// '/' or when a wait abandons the text.
enum class RubyState { None, Base, Ruby, Closed };

// Keeps the pen position of the '(' because the reading is drawn only at the ')', when the pen has
// moved on.
struct RubyGroup {
  RubyState state = RubyState::None;
  size_t open = 0;  // byte index of '('
  int x = 0, y = 0;
  // Pixels by which the reading is longer than its base, 0 when it fits; half goes before the base
  // and half after it.
  int extra = 0;
  int span = 0;
  std::string text;
};

bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }

// Gives -1 for a byte that is no hex digit, which includes the 0 that at() returns past the end.
int hex_value(unsigned char b) {
  if (is_digit(b)) return b - '0';
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

class PrintRun {
 public:
  PrintRun(const std::string& bytes, const std::vector<int>* source) : t_(bytes), source_(source) {}
  void run();

 private:
  unsigned char at(size_t k) const { return k < t_.size() ? static_cast<unsigned char>(t_[k]) : 0; }
  void place_from_cursor();
  // A negative resume_position stands for the current ScriptPos; automatic_wait passes a position
  // within the line when it knows one.
  bool wait_or_end(bool page, int resume_position = -1);
  void hand_to_textgosub(bool page, int resume_position);
  void present_cell();
  void print_character();
  void character_pause(uint32_t start);
  void wrap_if_needed(const LookAhead& ahead);
  void automatic_wait(size_t char_end, const LookAhead& ahead, DoubleByte printed);
  void control_bang();
  void set_colour_from_hex();
  void set_colour_from_table();
  void open_ruby();
  void separate_ruby();
  void close_ruby();
  void open_link();
  void close_link();
  int read_number();
  void present_if_instant();

  const std::string& t_;
  const std::vector<int>* source_;
  size_t i_ = 0;
  int x_ = 0, y_ = 0;
  // Decided once at the start of run, so a '!s' within the text does not change it.
  bool instant_ = false;
  // Set when the player asks for the rest at once, and dropped at the next wait, so it covers the
  // text only up to there.
  bool skip_rest_ = false;
  bool no_clickstr_ = false;
  // Set by automatic_wait, which runs inside print_character and has no return value to end the
  // run with.
  bool stop_ = false;
  RubyGroup ruby_;
};

void PrintRun::place_from_cursor() {
  const TextWindow& w = text_window;
  bool ruby = text_settings.ruby_on;
  if (!w.vertical) {
    x_ = w.text_x + w.pitch_x * w.cur_col;
    y_ = w.text_y + w.pitch_y * w.cur_line + (ruby ? w.pitch_y - w.font_h : 0);
  } else {
    x_ = w.text_x + (w.columns - w.cur_line - 1) * w.pitch_x + (ruby ? w.font_w - w.pitch_x : 0);
    y_ = w.text_y + w.pitch_y * w.cur_col;
  }
}

void PrintRun::present_if_instant() {
  if (instant_) present_window_rect();
}

int PrintRun::read_number() {
  long long n = 0;
  bool any = false;
  while (is_digit(at(i_))) {
    // Capped at each digit, so a long row of digits ends at INT_MAX; the product is formed in long
    // long and cannot overflow.
    n = std::min<long long>(n * 10 + (at(i_) - '0'), INT_MAX);
    ++i_;
    any = true;
  }
  return any ? static_cast<int>(n) : 0;
}

// In debug mode the caption shows "---" while text is being skipped.
void show_skipping_in_caption() {
  if (!program.debug_mode) return;
  if (printer_hooks.skip_mode() || printer_hooks.skip_key_down()) {
    // Saved only on the first change, or a later call would save "---" as the caption to restore.
    if (!printer.caption_replaced) printer.caption_before_skip = platform::window_title();
    printer.caption_replaced = true;
    platform::set_window_title("---");
  } else if (printer.caption_replaced) {
    printer.caption_replaced = false;
    platform::set_window_title(printer.caption_before_skip);
  }
}

void PrintRun::run() {
  TextWindow& w = text_window;
  printer_hooks.text_starts(static_cast<int>(t_.size() / 2));
  printer.newline_pending = false;
  // A new direction is taken up only on an empty page, so one page does not mix both.
  if (w.cur_col == 0 && w.cur_line == 0) w.vertical = w.vertical_next;
  show_skipping_in_caption();
  place_from_cursor();
  // A window with no part on the screen prints nothing, and the text is dropped.
  if (std::max(0, w.win_x1) > std::min(ScreenWidth() - 1, w.win_x2) ||
      std::max(0, w.win_y1) > std::min(ScreenHeight() - 1, w.win_y2))
    return;
  if (!w.shown) show_text_window();
  create_window_font();
  instant_ = effective_text_speed() == 0;

  for (;;) {
    unsigned char b = at(i_);
    switch (b) {
      case 0:
        // A line that is still empty gets no further break.
        if (w.cur_col > 0) new_text_line();
        present_if_instant();
        return;
      case ' ':
      case '\t':
        ++i_;
        break;
      case '@':
      case '\\':
        ++i_;
        if (!wait_or_end(b == '\\')) return;
        break;
      case '/':
        // A '/' as the last byte ends the text without a line break, so the cursor stays where it
        // is and the next text goes on from there.
        if (at(i_ + 1) == 0) {
          present_if_instant();
          return;
        }
        if (ruby_.state != RubyState::Base)
          report_error(platform::sjis("エラー"),
                       platform::sjis("表示文中の、/の次は改行文字でなければなりません。"));
        separate_ruby();
        break;
      case '_':
        // Before a wait mark '_' removes the wait together with the mark; before anything else it
        // exempts the next printed character from the automatic wait.
        if (at(i_ + 1) == '@' || at(i_ + 1) == '\\') {
          i_ += 2;
        } else {
          no_clickstr_ = true;
          ++i_;
        }
        break;
      case '!':
        control_bang();
        break;
      case '#':
        set_colour_from_hex();
        break;
      case '&':
        set_colour_from_table();
        break;
      case '(':
        open_ruby();
        break;
      case ')':
        if (ruby_.state == RubyState::Ruby) {
          close_ruby();
        } else {
          print_character();
        }
        break;
      case '<':
        open_link();
        break;
      case '>':
        close_link();
        break;
      default:
        print_character();
        break;
    }
    if (stop_) return;
  }
}

// '@' and '\': false when the rest of the text is abandoned (handed to textgosub, or
// the wait ended in a menu subroutine, a reset, a load or a jump).
bool PrintRun::wait_or_end(bool page, int resume_position) {
  TextWindow& w = text_window;
  text_out_page_end();
  // Has to precede place_from_cursor below, which lays out the new page in this direction.
  if (page) w.vertical = w.vertical_next;
  if (w.textmode == 0) return true;
  // In instant mode the characters were drawn without being shown, so they must appear before the
  // player is asked to wait.
  present_if_instant();
  skip_rest_ = false;
  if (!page && printer.click_page_mode) return true;
  if (printer.textgosub_on) {
    hand_to_textgosub(page, resume_position < 0 ? script.ScriptPos : resume_position);
    return false;
  }
  calls.last_wait_kind = page ? 1 : 0;
  bool abandoned = printer_hooks.click_wait(page, x_, y_);
  create_window_font();
  if (calls.rgosub_pending || interp.menu_reset_requested || abandoned) return false;
  if (page) {
    lookback_commit_page();
    clear_text_page();
    place_from_cursor();
  }
  return true;
}

void PrintRun::hand_to_textgosub(bool page, int resume_position) {
  printer.textgosub_pending = true;
  printer.textgosub_kind = page ? 1 : 0;
  const char* overflow = platform::sjis("textgosub処理のせいでスタックが溢れました。").c_str();
  if (calls.depth > 999) report_error(platform::sjis("スタックエラー"), overflow);
  script.ScriptPos = resume_position;
  push_return(resume_position, overflow);
  interp.saveon = false;
  if (!page) {
    bool inside =
        resume_position >= 0 && resume_position < static_cast<int>(script.ScriptImage.size());
    // Notes that the wait stood right before a line feed in the script. For a page wait the flag
    // stays false, as run set it.
    printer.newline_pending = inside && script.ScriptImage[resume_position] == '\n';
  }
  jump_to_label(printer.textgosub_label);
}

void PrintRun::present_cell() {
  const TextWindow& w = text_window;
  int left = x_, top = y_, right = x_ + w.font_w, bottom = y_ + w.font_h;
  if (w.shadow && w.shadow_offset_set) {
    // A shadow with a negative offset widens the cell to the left or top, a positive one to the
    // right or bottom, so the repaint covers both glyph and shadow.
    left = std::min(left, x_ + w.shadow_dx);
    top = std::min(top, y_ + w.shadow_dy);
    right = std::max(right, x_ + w.font_w + w.shadow_dx);
    bottom = std::max(bottom, y_ + w.font_h + w.shadow_dy);
  }
  platform::Rect r{std::max(0, left), std::max(0, top), std::min(ScreenWidth(), right),
                   std::min(ScreenHeight(), bottom)};
  if (r.right > r.left && r.bottom > r.top && screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(), r);
}

void PrintRun::print_character() {
  TextWindow& w = text_window;
  if (w.textmode == 0)
    report_error(platform::sjis("エラー！"),
                 platform::sjis("textmodeが非表示設定なのに文字を書こうとしました。"));
  // The far edge must stay below the limit: with a font width of 24 and win_x2 at 639, x 614
  // passes and 615 is an error.
  if (x_ < 0 || y_ < 0 || x_ + w.font_w >= ScreenWidth() || y_ + w.font_h >= ScreenHeight() ||
      x_ < w.win_x1 || y_ < w.win_y1 || x_ + w.font_w >= w.win_x2 || y_ + w.font_h >= w.win_y2)
    report_error(platform::sjis("エラー！"), platform::sjis("文字がウィンドウからはみ出ました"));
  size_t length = platform::cell_length(t_, i_);
  char cell[3] = {t_[i_], length == 2 ? t_[i_ + 1] : '\0', '\0'};
  size_t end = i_ + length;
  lookback_append(std::string_view(t_.data() + i_, length));
  i_ = end;
  // Characters of a reading are only logged; close_ruby draws the whole reading at once, and the
  // cursor does not move for them.
  if (ruby_.state == RubyState::Ruby) return;
  text_out_append(std::string_view(cell, length));

  // Taken before drawing, so the time spent on drawing counts towards the character's pause.
  uint32_t start = platform::now_ms();
  draw_glyph(x_, y_, cell);
  if (!instant_) {
    present_cell();
    character_pause(start);
  }
  LookAhead ahead = look_ahead(t_, end);
  if (!w.vertical) {
    x_ += w.pitch_x;
  } else {
    y_ += w.pitch_y;
  }
  w.cur_col += 1;
  // Wrapping first lets the automatic wait choose between click and page by the line the cursor is
  // on now.
  wrap_if_needed(ahead);
  bool unmarked = !no_clickstr_;
  no_clickstr_ = false;
  auto lead = static_cast<unsigned char>(cell[0]);
  // Stays 0 for a single-byte character, which therefore never starts an automatic wait; the bytes
  // 0x81 0x42 give 0x8142.
  DoubleByte printed =
      length == 2 && platform::is_sjis_lead(lead)
          ? static_cast<DoubleByte>(lead << 8 | static_cast<unsigned char>(cell[1]))
          : 0;
  if (unmarked && printed) automatic_wait(end, ahead, printed);
}

// Until the character's time is up, unless the rest is already being shown at once: a
// click, Enter or the skip key shows the rest of the text up to the next wait at once.
void PrintRun::character_pause(uint32_t start) {
  if (skip_rest_ || printer_hooks.skip_mode()) return;
  // The speed is read again for each character, so a '!s' changes the pause from the next one on.
  // A negative speed counts as 0.
  uint32_t deadline = start + static_cast<uint32_t>(std::max(0, effective_text_speed()));
  while (!platform::time_reached(deadline)) {
    if (printer_hooks.pause_ended_by_player() || printer_hooks.skip_key_down()) {
      skip_rest_ = true;
      return;
    }
    if (printer_hooks.skip_mode()) return;
    animate_pictures();
  }
}

void PrintRun::wrap_if_needed(const LookAhead& ahead) {
  TextWindow& w = text_window;
  // In vertical text cur_col counts downwards, so the line's length is the window's number of
  // lines.
  int limit = w.vertical ? w.lines : w.columns;
  // Room is kept for characters that must stay with this one: with a limit of 20 and the cursor at
  // 18, a count of 1 stays on the line and a count of 2 breaks it now.
  if (w.cur_col + kinsoku_count(ahead.characters) < limit) return;
  new_text_line();
  w.cur_col += printer.indent;
  // The indent is logged as full-width spaces, so that a replayed page puts the text in the same
  // columns.
  for (int k = 0; k < printer.indent; ++k) lookback_append(platform::sjis("　"));
  place_from_cursor();
}

void PrintRun::automatic_wait(size_t char_end, const LookAhead& ahead, DoubleByte printed) {
  const std::string& marks = printer.clickstr_chars;
  if (marks.empty() || !in_character_list(marks, printed) || ahead.wait_before_first) return;
  // In a run of listed characters only the last one waits.
  if (!ahead.characters.empty() && in_character_list(marks, ahead.characters[0])) return;
  const TextWindow& w = text_window;
  bool page = w.cur_line >= w.lines - printer.clickstr_margin;
  int resume = -1;
  if (source_ && char_end > 0 && char_end - 1 < source_->size())
    resume = (*source_)[char_end - 1] + 1;
  if (!wait_or_end(page, resume)) stop_ = true;
}

void PrintRun::control_bang() {
  unsigned char kind = at(i_ + 1);
  if (kind == 'w' || kind == 'd') {
    i_ += 2;
    int ms = read_number();
    present_if_instant();
    printer_hooks.timed_wait(ms, kind == 'd');
  } else if (kind == 's') {
    i_ += 2;
    if (at(i_) == 'd') {
      ++i_;
      text_window.speed = printer.default_speed_is_menu_first ? printer.menu_speeds[0] : -1;
    } else {
      // A '!s' without digits sets speed 0.
      text_window.speed = read_number();
    }
  } else {
    // Any other '!' is dropped alone, and the byte after it is handled as usual.
    ++i_;
  }
}

// Six hex digits; anything short of them is the readers' colour error.
void PrintRun::set_colour_from_hex() {
  int colour = 0;
  for (size_t k = 1; k <= 6; ++k) {
    int digit = hex_value(at(i_ + k));
    if (digit < 0) {
      colour = read_color(t_.c_str() + i_ + 1);
      break;
    }
    // The digits are shifted in from the left: FF8000 ends as red 255, green 128 and blue 0.
    colour = colour << 4 | digit;
  }
  i_ += 7;
  text_window.text_color[0] = (colour >> 16) & 255;
  text_window.text_color[1] = (colour >> 8) & 255;
  text_window.text_color[2] = colour & 255;
}

// A number above 255 is ignored: the colour stays, the digits are consumed.
void PrintRun::set_colour_from_table() {
  ++i_;
  int n = read_number();
  if (n > 255) return;
  uint32_t colour = text_settings.ColorTable[n];
  text_window.text_color[0] = (colour >> 16) & 255;
  text_window.text_color[1] = (colour >> 8) & 255;
  text_window.text_color[2] = colour & 255;
}

void PrintRun::open_ruby() {
  size_t slash = t_.find('/', i_ + 1);
  size_t close = slash == std::string::npos ? std::string::npos : t_.find(')', slash + 1);
  if (close == std::string::npos)
    report_error(platform::sjis("エラー"), platform::sjis("ルビの(の後に/と)がありません。"));
  // The group's marks go to the log with its characters, because replay_page needs them to rebuild
  // the group.
  lookback_append("(");
  const TextWindow& w = text_window;
  ruby_.state = RubyState::Base;
  ruby_.open = i_;
  ruby_.x = x_;
  ruby_.y = y_;
  int base = static_cast<int>(slash - i_ - 1) / 2;
  int reading = static_cast<int>(close - slash - 1) / 2;
  if (!w.vertical) {
    // Two base characters of 24 make 48 and five reading characters of 12 make 60, so extra is 12:
    // the pen moves 6 here and 6 more in close_ruby.
    ruby_.extra = std::max(0, reading * ruby_char_width() - base * w.font_w);
    x_ += ruby_.extra / 2;
  } else {
    ruby_.extra = std::max(0, reading * ruby_char_height() - base * w.font_h);
    y_ += ruby_.extra / 2;
  }
  ruby_.text = t_.substr(slash + 1, close - slash - 1);
  ++i_;
}

void PrintRun::separate_ruby() {
  lookback_append("/");
  // Two bytes count as one pitch, and the '(' is included: four base bytes give a distance of 5,
  // which at a pitch of 26 makes 65 plus the extra.
  ruby_.span = ruby_.extra + static_cast<int>(i_ - ruby_.open) * text_window.pitch_x / 2;
  ruby_.state = RubyState::Ruby;
  ++i_;
}

void PrintRun::close_ruby() {
  TextWindow& w = text_window;
  lookback_append(")");
  // The widening counts as whole columns, rounded down, so that wrapping takes it into account: an
  // extra of 60 at a pitch of 26 adds 2. The test avoids dividing by zero.
  if (w.pitch_x > 0) w.cur_col += ruby_.extra / w.pitch_x;
  draw_ruby(ruby_.x, ruby_.y, ruby_.text, ruby_.span, w.text_color);
  text_out_ruby_reading(ruby_.text);
  if (!w.vertical) {
    x_ += ruby_.extra / 2;
  } else {
    y_ += ruby_.extra / 2;
  }
  ruby_.state = RubyState::Closed;
  ++i_;
}

void PrintRun::open_link() {
  ++i_;
  int id = read_number();
  // The entry is filled here but counted only by close_link, so a second '<' before the '>'
  // overwrites it. Once the table is full, links are still coloured but no longer recorded.
  if (printer.link_count < kMaxTextLinks) printer.TextLinks[printer.link_count] = {id, x_, y_, 0};
  // Saved only when no link is open, or a second '<' would save the link colour as the text
  // colour.
  if (!printer.link_open)
    std::copy(text_window.text_color, text_window.text_color + 3, printer.link_saved_color);
  printer.link_open = true;
  std::copy(printer.link_color, printer.link_color + 3, text_window.text_color);
}

void PrintRun::close_link() {
  ++i_;
  if (printer.link_count < kMaxTextLinks) printer.TextLinks[printer.link_count++].right = x_;
  if (printer.link_open)
    std::copy(printer.link_saved_color, printer.link_saved_color + 3, text_window.text_color);
  printer.link_open = false;
}

}  // namespace

// PrintRun refers to the bytes and the source list without copying them, so both must stay
// unchanged until run returns.
void print_text(const CollectedText& text) {
  platform::TraceEvent("text").str("text", text.bytes);
  PrintRun(text.bytes, &text.source).run();
}

void print_text(const std::string& bytes) {
  platform::TraceEvent("text").str("text", bytes);
  PrintRun(bytes, nullptr).run();
}

}  // namespace tavorin
