// Extended-button strings: items that hide, show and move sprites and play sounds when a
// button is highlighted (and through `spstr` at any time).
#include <cctype>

#include "engine/errors.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "interaction/buttons.h"
#include "platform/text_encoding.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

// Eighteen digits fit a long long, so the value cannot overflow before it is wrapped to 32 bits.
constexpr int kMaxDigits = 18;
constexpr int kChannelCount = 52;

// Reads the string once from left to right and carries out each item as soon as it is read, so the
// items before a malformed one have already taken effect. The text is held by reference and must
// outlive the object.
class ExtendedString {
 public:
  explicit ExtendedString(const std::string& text) : t_(text) {}
  void apply();

 private:
  // Past the end this gives a zero character, which is neither a digit nor a separator, so the
  // readers need no length checks of their own.
  char at(size_t k) const { return k < t_.size() ? t_[k] : '\0'; }
  [[noreturn]] void malformed() const;
  int number();
  void expect(char c);
  std::string file_name();

  void hide(int n);
  void show(int n, int cell);
  void move(int n, int x, int y);
  void play(int channel, const std::string& file);

  const std::string& t_;
  size_t i_ = 0;
};

void ExtendedString::malformed() const {
  report_error(
      platform::sjis("エラー"),
      format_message(platform::sjis("拡張ボタン指定が間違っています：%s").c_str(), t_.c_str()));
}

// Decimal digits (a minus sign may lead); none at all reads 0.
int ExtendedString::number() {
  bool negative = at(i_) == '-';
  if (negative) ++i_;
  size_t start = i_;
  long long value = 0;
  while (std::isdigit(static_cast<unsigned char>(at(i_)))) {
    if (i_ - start == kMaxDigits)
      report_error(platform::sjis("構文エラー"),
                   format_message(platform::sjis("数字が長すぎます。:%s").c_str(),
                                  t_.substr(start, kMaxDigits + 1).c_str()));
    value = value * 10 + (at(i_) - '0');
    ++i_;
  }
  // Digits wrap as the script's own literals do.
  auto wrapped = static_cast<int>(static_cast<uint32_t>(value));
  // Negated as unsigned, because negating the lowest int would overflow: 2147483648 wraps to that
  // value and stays the same with a minus sign.
  return negative ? static_cast<int>(0u - static_cast<uint32_t>(wrapped)) : wrapped;
}

void ExtendedString::expect(char c) {
  if (at(i_) != c) malformed();
  ++i_;
}

std::string ExtendedString::file_name() {
  // The name runs to the next closing bracket, which is consumed too; without one it takes the
  // rest of the text.
  size_t close = t_.find(')', i_);
  std::string name = t_.substr(i_, close == std::string::npos ? std::string::npos : close - i_);
  i_ = close == std::string::npos ? t_.size() : close + 1;
  return name;
}

void ExtendedString::hide(int n) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty() || !s.visible) return;
  s.visible = 0;
  mark_sprite_dirty(n);
}

void ExtendedString::show(int n, int cell) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  // A sprite already showing this cell is left alone, so highlighting the same button again causes
  // no redraw.
  if (s.name.empty() || (s.visible && s.surface.cell == cell)) return;
  s.visible = 1;
  s.surface.cell = cell;
  mark_sprite_dirty(n);
}

void ExtendedString::move(int n, int x, int y) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty()) return;
  // Marked once before the position changes and once after, so that both the old and the new place
  // are redrawn. A hidden sprite has no old place to clear.
  if (s.visible) mark_sprite_dirty(n);
  s.x = x;
  s.y = y;
  s.visible = 1;
  mark_sprite_dirty(n);
}

void ExtendedString::play(int channel, const std::string& file) {
  if (channel < 0 || channel >= kChannelCount)
    report_error(platform::sjis("エラー"),
                 format_message(platform::sjis("チャンネル番号%dは0～51です。").c_str(), channel));
  play_channel_file(channel, file, false);
}

void ExtendedString::apply() {
  for (;;) {
    while (at(i_) == ' ' || at(i_) == '\t') ++i_;
    if (i_ >= t_.size()) return;
    char item = static_cast<char>(std::tolower(static_cast<unsigned char>(at(i_++))));
    if (item == 'c') {
      hide(number());
    } else if (item == 'p') {
      int n = number();
      int cell = 0;
      // The cell is optional: "P3" shows cell 0 of sprite 3 and "P3,2" shows cell 2.
      if (at(i_) == ',') {
        ++i_;
        cell = number();
      }
      show(n, cell);
    } else if (item == 'm') {
      int n = number();
      expect(',');
      // The numbers go into locals one by one, because C++ does not fix the order in which call
      // arguments are evaluated: "M3,100,-20" must give x 100 and y -20.
      int x = number();
      expect(',');
      int y = number();
      move(n, x, y);
    } else if (item == 's') {
      int channel = number();
      expect(',');
      expect('(');
      play(channel, file_name());
    } else {
      malformed();
    }
  }
}

}  // namespace

void apply_extended_button_string(const std::string& text) { ExtendedString(text).apply(); }

}  // namespace tavorin
