// Image strings: `<filters>`, `:mode/cells,time,kind;` or `:s…` and the file name.
#include "graphics/image_string.h"

#include <climits>

#include "graphics/surface.h"

namespace tavorin {

namespace {

// Turns an image string into an ImageStringParse without touching files or surfaces. Parser moves
// one Cursor from left to right: an optional filter block, an optional tag, and whatever is left
// becomes the file name or sprite text. The steps share that cursor and the growing result, so
// each must leave the cursor where the next one begins. A step that fails ends the parse, and the
// result then carries an error next to the fields read so far.
constexpr int kNotAnimated = 0xFFFFFF;
constexpr size_t kMaxSpriteColours = 11;

struct Cursor {
  std::string_view s;
  size_t i = 0;

  bool end() const { return i >= s.size(); }
  // Past the end this gives '\0', which matches no letter or digit tested here, so callers can
  // look ahead without a length check.
  char peek(size_t ahead = 0) const { return i + ahead < s.size() ? s[i + ahead] : '\0'; }
  bool digit() const { return !end() && s[i] >= '0' && s[i] <= '9'; }

  // Decimal digits (an optional sign first when `with_sign`), saturating at the int range.
  int number(bool with_sign = false) {
    bool negative = false;
    if (with_sign && (peek() == '-' || peek() == '+')) negative = s[i++] == '-';
    long long value = 0;
    // Clamping after each digit keeps the multiplication inside long long however long the run is:
    // 99999999999 gives 2147483647. Without digits the value is 0.
    for (; digit(); ++i) value = std::min<long long>(value * 10 + (s[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
  }
  // Steps past the characters before the next `stop`; false when the string ends first.
  bool skip_to(char stop) {
    while (!end() && s[i] != stop) ++i;
    return !end();
  }
  bool skip_to_either(char a, char b) {
    while (!end() && s[i] != a && s[i] != b) ++i;
    return !end();
  }
};

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `#rrggbb` at the cursor: the colour as 0xRRGGBB, the cursor past it; −1 when a digit is bad.
int read_hex_colour(Cursor& c) {
  int value = 0;
  // The digits are peeked before the cursor moves, so a bad one leaves it on the `#`. A string
  // that ends early fails too, as '\0' is no hexadecimal digit.
  for (size_t k = 1; k <= 6; ++k) {
    const int digit = hex_value(c.peek(k));
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  c.i += 7;
  return value;
}

class Parser {
 public:
  Parser(std::string_view text, int default_mode) : c_{text} { out_.tag.trans_mode = default_mode; }

  ImageStringParse run() {
    // A `*` string is kept whole, star included, and is not parsed further.
    if (c_.peek() == '*') {
      out_.tag.layer_placeholder = true;
      out_.tag.file_name = std::string(c_.s);
      return out_;
    }
    if (c_.peek() == '<' && !filters()) return fail(ImageStringError::Tag);
    if (c_.peek() == ':' && !tag()) return out_;
    // substr throws when the start lies beyond the end, hence the clamp; a start exactly at the
    // end gives an empty name.
    out_.tag.file_name = std::string(c_.s.substr(std::min(c_.i, c_.s.size())));
    if (out_.tag.text_sprite) sprite_variable();
    return out_;
  }

 private:
  ImageStringParse fail(ImageStringError e) {
    out_.error = e;
    return out_;
  }
  bool fail_tag(ImageStringError e = ImageStringError::Tag) {
    out_.error = e;
    return false;
  }

  // Reads entries in any order until `>`, a repeated one replacing the earlier. `<B50
  // RGB100,80,60>` gives brightness 50, red 100, green 80 and blue 60. An entry without digits
  // stores 0, which differs from the −1 of a filter that was not given.
  bool filters() {
    ImageFilters& f = out_.tag.filters;
    for (++c_.i;;) {
      if (c_.end()) return false;
      const char ch = c_.s[c_.i];
      if (ch == '>') {
        ++c_.i;
        return true;
      }
      if (ch == ' ' || ch == ',') {
        ++c_.i;
      } else if (ch == 'B' || ch == 'b') {
        ++c_.i;
        f.brightness = c_.number();
      } else if (ch == 'R' || ch == 'r') {
        if ((c_.peek(1) != 'G' && c_.peek(1) != 'g') || (c_.peek(2) != 'B' && c_.peek(2) != 'b'))
          return false;
        c_.i += 3;
        f.red = c_.number();
        if (c_.peek() != ',') return false;
        ++c_.i;
        f.green = c_.number();
        if (c_.peek() != ',') return false;
        ++c_.i;
        f.blue = c_.number();
      } else {
        return false;
      }
    }
  }

  // Each mode case leaves the cursor behind its own part, so that cell_part can go on to the
  // closing `;`. A text sprite has its own syntax and bypasses cell_part.
  bool tag() {
    ImageTag& t = out_.tag;
    t.has_tag = true;
    ++c_.i;
    while (c_.peek() == ' ' || c_.peek() == '\t') ++c_.i;
    if (c_.end()) return fail_tag();
    switch (c_.s[c_.i]) {
      case 'a':
        set_mode(TRANS_ALPHA);
        break;
      case 'l':
        set_mode(TRANS_LEFT_TOP);
        break;
      case 'r':
        set_mode(TRANS_RIGHT_TOP);
        break;
      case 'c':
        set_mode(TRANS_COPY);
        break;
      case '#': {
        const int colour = read_hex_colour(c_);
        if (colour < 0) return fail_tag(ImageStringError::Colour);
        t.mode_given = true;
        t.trans_mode = TRANS_COLOR;
        t.key_red = colour >> 16;
        t.key_green = (colour >> 8) & 255;
        t.key_blue = colour & 255;
        break;
      }
      case '!':
        ++c_.i;
        t.mode_given = true;
        t.trans_mode = TRANS_COLOR;
        t.key_index = c_.number();
        break;
      case 'm': {
        ++c_.i;
        const size_t start = c_.i;
        // The stop character is not consumed, because cell_part must still see it. A mask name
        // therefore ends at its first `/`.
        if (!c_.skip_to_either('/', ';')) return fail_tag();
        t.mode_given = true;
        t.trans_mode = TRANS_COPY;
        t.has_mask = true;
        t.mask_file = std::string(c_.s.substr(start, c_.i - start));
        break;
      }
      case 's':
        return sprite();
      default:
        break;  // an unknown letter leaves the mode as it was
    }
    return cell_part();
  }

  void set_mode(int mode) {
    out_.tag.mode_given = true;
    out_.tag.trans_mode = mode;
    ++c_.i;
  }

  // Runs until `;`, so a second group replaces the values of the first. Other characters are
  // stepped over, which is also how an unknown mode letter is passed.
  bool cell_part() {
    for (;;) {
      if (c_.end()) return fail_tag();
      out_.tag.cell_part = true;
      const char ch = c_.s[c_.i];
      if (ch == ';') {
        ++c_.i;
        return true;
      }
      if (ch != '/') {
        ++c_.i;
      } else if (!cell_group()) {
        return fail_tag();
      }
    }
  }

  // `/cells,time,kind` with time a number or `<t0,t1,…>`.
  bool cell_group() {
    ImageTag& t = out_.tag;
    ++c_.i;
    // A missing or zero count becomes 1. `/3,100,0;` gives three cells, time 100 and kind 0.
    t.cell_count = std::max(c_.number(), 1);
    if (!c_.skip_to(',')) return false;
    ++c_.i;
    if (c_.peek() == '<') {
      ++c_.i;
      t.cell_times.clear();
      for (;;) {
        t.cell_times.push_back(c_.number());
        if (c_.end()) return false;
        // Whatever is not `>` counts as a separator here. `<100,200>` gives the times 100 and 200,
        // and `<>` gives a single 0.
        if (c_.s[c_.i++] == '>') break;
        if (c_.end()) return false;
      }
      t.cell_time = -1;
    } else {
      t.cell_times.clear();
      t.cell_time = c_.number();
    }
    if (!c_.skip_to(',')) return false;
    ++c_.i;
    t.anim_mode = c_.number();
    // This comes after the time is read because it must override both a plain time and the −1 that
    // marks a list.
    if (t.anim_mode == 3) t.cell_time = kNotAnimated;
    return true;
  }

  // `:s`, an optional `/w,h,spacing[,extra];`, one to 11 colours, then the text.
  bool sprite() {
    ImageTag& t = out_.tag;
    t.text_sprite = true;
    t.trans_mode = TRANS_ALPHA;
    ++c_.i;
    if (c_.peek() == '/') {
      ++c_.i;
      t.sprite_size = true;
      t.sprite_width = c_.number(true);
      if (!c_.skip_to(',')) return fail_tag();
      ++c_.i;
      t.sprite_height = c_.number(true);
      if (!c_.skip_to(',')) return fail_tag();
      ++c_.i;
      t.sprite_spacing = c_.number(true);
      if (!c_.skip_to_either(',', ';')) return fail_tag();
      if (c_.s[c_.i] == ',') {
        ++c_.i;
        t.sprite_extra = c_.number(true);
        if (!c_.skip_to(';')) return fail_tag();
      }
      ++c_.i;
    }
    // `#FFFFFF#000000Hi` gives two colours and leaves `Hi` as the text. Once 11 colours are read,
    // a further `#` begins the text; before that it must start a valid colour.
    while (c_.peek() == '#' && t.sprite_colours.size() < kMaxSpriteColours) {
      const int colour = read_hex_colour(c_);
      if (colour < 0) return fail_tag(ImageStringError::Colour);
      t.sprite_colours.push_back(colour);
    }
    if (t.sprite_colours.empty()) return fail_tag(ImageStringError::SpriteColour);
    // Each colour is one cell, and kind 3 with its matching time keeps the cells from being
    // animated.
    t.cell_count = static_cast<int>(t.sprite_colours.size());
    t.cell_time = kNotAnimated;
    t.anim_mode = 3;
    return true;
  }

  // A text of `$` and a number is the value of that string variable.
  void sprite_variable() {
    const std::string& text = out_.tag.file_name;
    // Needs the file name already stored, so run() calls this last. `$12` gives variable 12, while
    // `$` or `$x` keeps −1 and stays literal text.
    if (text.size() < 2 || text[0] != '$' || text[1] < '0' || text[1] > '9') return;
    Cursor digits{text, 1};
    out_.tag.sprite_variable = digits.number();
  }

  Cursor c_;
  ImageStringParse out_;
};

}  // namespace

ImageStringParse parse_image_string(std::string_view text, int default_mode) {
  return Parser(text, default_mode).run();
}

}  // namespace tavorin
