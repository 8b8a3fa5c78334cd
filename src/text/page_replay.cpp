// Laying out a page of log text again, as the printer laid it out.
#include "text/page_replay.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "text/ruby.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Walks a page of log text once and moves a pen as the printer does, handing characters and ruby
// readings to the caller's callbacks with pen positions. Replay keeps the byte index, the pen and
// the open group, and reads the metrics live from text_window without changing it. A group goes
// from None to Base at an accepted '(', to Reading at '/', and back to None at ')'. Lines break
// only at line feed bytes; nothing is wrapped here.
enum class Group { None, Base, Reading };

class Replay {
 public:
  Replay(const std::string& text, const PageReplay& rules) : t_(text), rules_(rules) {}
  void run();

 private:
  // Reads as 0 past the end, so the end of the string and a 0 byte inside it stop the walk alike.
  unsigned char at(size_t k) const { return k < t_.size() ? static_cast<unsigned char>(t_[k]) : 0; }
  bool ends_at(size_t k) const { return at(k) == 0; }
  void start_position();
  void new_line();
  void advance();
  bool open_group();
  size_t character_length() const;

  const std::string& t_;
  const PageReplay& rules_;
  const TextWindow& w_ = text_window;
  size_t i_ = 0;
  int x_ = 0, y_ = 0;
  Group group_ = Group::None;
  size_t open_ = 0;
  int group_x_ = 0, group_y_ = 0, extra_ = 0, span_ = 0;
  std::string reading_;
};

void Replay::start_position() {
  bool ruby = text_settings.ruby_on;
  if (!w_.vertical) {
    x_ = rules_.origin_x;
    y_ = rules_.origin_y + (ruby ? w_.pitch_y - w_.font_h : 0);
  } else {
    // In vertical text the first line is the rightmost column: with 10 columns and a pitch of 26
    // it stands 234 to the right of the origin.
    x_ = rules_.origin_x + (w_.columns - 1) * w_.pitch_x + (ruby ? w_.font_w - w_.pitch_x : 0);
    y_ = rules_.origin_y;
  }
}

void Replay::new_line() {
  if (!w_.vertical) {
    x_ = rules_.origin_x;
    y_ += w_.pitch_y;
  } else {
    x_ -= w_.pitch_x;
    y_ = rules_.origin_y;
  }
}

void Replay::advance() {
  if (!w_.vertical)
    x_ += w_.pitch_x;
  else
    y_ += w_.pitch_y;
}

// The base characters of a group that follow are moved by half of what the reading is
// wider than they are, as the printer moves them.
bool Replay::open_group() {
  size_t slash = t_.find('/', i_ + 1);
  size_t close = slash == std::string::npos ? std::string::npos : t_.find(')', slash + 1);
  if (close == std::string::npos) {
    if (rules_.ruby_must_close && rules_.missing_ruby_close) rules_.missing_ruby_close();
    // The index has not moved, so run goes on to treat the '(' as a character.
    return false;
  }
  int base = static_cast<int>(slash - i_ - 1) / 2;
  int reading = static_cast<int>(close - slash - 1) / 2;
  group_ = Group::Base;
  open_ = i_;
  group_x_ = x_;
  group_y_ = y_;
  if (!w_.vertical) {
    extra_ = std::max(0, reading * ruby_char_width() - base * w_.font_w);
    x_ += extra_ / 2;
  } else {
    extra_ = std::max(0, reading * ruby_char_height() - base * w_.font_h);
    y_ += extra_ / 2;
  }
  // The limit cuts only what is drawn; extra_ was computed from the full reading.
  reading_ = t_.substr(slash + 1, std::min(close - slash - 1, rules_.ruby_limit));
  ++i_;
  return true;
}

// 0 when what is left cannot make a character.
size_t Replay::character_length() const {
  if (rules_.byte_pairs) return ends_at(i_ + 1) ? 0 : 2;
  return platform::cell_length(t_, i_);
}

void Replay::run() {
  start_position();
  while (!ends_at(i_)) {
    unsigned char b = at(i_);
    if (b == '\n') {
      new_line();
      ++i_;
      continue;
    }
    if (group_ == Group::Reading) {
      if (b == ')') {
        if (rules_.ruby) rules_.ruby(group_x_, group_y_, reading_, span_);
        if (!w_.vertical)
          x_ += extra_ / 2;
        else
          y_ += extra_ / 2;
        group_ = Group::None;
        ++i_;
      } else {
        size_t length = character_length();
        if (length == 0) return;
        i_ += length;
      }
      continue;
    }
    if (b == '(' && open_group()) continue;
    if (b == '/' && group_ == Group::Base) {
      // The distance from open_ counts the '(' too: four base bytes give 5, which at a pitch of 26
      // makes 65 plus extra_.
      span_ = extra_ + static_cast<int>(i_ - open_) * w_.pitch_x / 2;
      group_ = Group::Reading;
      ++i_;
      continue;
    }
    size_t length = character_length();
    if (length == 0) return;
    if (rules_.character) rules_.character(x_, y_, t_.data() + i_, static_cast<int>(length));
    advance();
    i_ += length;
  }
}

}  // namespace

void replay_page(const std::string& text, const PageReplay& replay) { Replay(text, replay).run(); }

}  // namespace tavorin
