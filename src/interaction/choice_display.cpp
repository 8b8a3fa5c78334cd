// The choice display: the texts drawn one below the other, the one under the pointer
// highlighted, Up and Down moving the pointer, a click choosing. The system menu shows
// its items with it too, centred on the screen.
#include <algorithm>

#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "interaction/choices.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/layout.h"
#include "text/lookback.h"
#include "text/text_window.h"

namespace tavorin {

ChoiceSettings choices;

void choices_pass_defaults() { choices = ChoiceSettings{}; }

namespace {

constexpr int kKeyRepeatMs = 125;
constexpr int kChoiceWaitKind = 2;  // last_wait_kind of a choice

// Where one choice stands: the pointer chooses it inside the rectangle (inclusive), and
// it is drawn from (column, line) as draw_text_line takes them.
struct ChoiceItem {
  int left = 0, top = 0, right = -1, bottom = -1;
  int column = 0, line = 0;
};

void play(const std::string& voice) {
  if (!voice.empty()) play_system_sound(voice);
}

class ChoiceDisplay {
 public:
  ChoiceDisplay(const std::vector<std::string>& texts, const ChoiceLook& look, bool menu)
      : texts_(texts), look_(look), menu_(menu), items_(texts.size()) {}
  int run(int column, int line);

 private:
  int count() const { return static_cast<int>(items_.size()); }
  void show_window();
  void draw_at_cursor(int column, int line);
  void draw_centred();
  void draw(int k, bool on);
  int item_at(int x, int y) const;
  void hover(int k);
  void unhighlight();
  void key_moves(const platform::Message* handled);
  bool menu_ends_display();
  void hide_window();
  int loop();

  const std::vector<std::string>& texts_;
  const ChoiceLook& look_;
  const bool menu_;
  std::vector<ChoiceItem> items_;
  int highlighted_ = -1;
  bool key_moved_ = false;
  uint32_t last_key_move_ = 0;
};

void ChoiceDisplay::show_window() {
  const TextWindow& w = text_window;
  bool was_shown = w.shown;
  scene.WindowInScene = true;
  compose_scene(nullptr);
  if (was_shown)
    run_effect(1, 0, std::string(), nullptr);
  else
    run_effect(w.effect_no, w.effect_ms, w.effect_mask, nullptr);
}

// Each choice starts at the cursor's column, on the line after the one before it; a
// long choice wraps, and the widest one decides how far right the pointer chooses.
void ChoiceDisplay::draw_at_cursor(int column, int line) {
  const TextWindow& w = text_window;
  int widest = 0;
  std::vector<int> starts;
  for (int k = 0; k < count(); ++k) {
    int c = column;
    starts.push_back(line);
    items_[k].column = column;
    items_[k].line = line;
    widest = std::max(widest, draw_text_line(texts_[k], c, line, look_.color_off));
  }
  starts.push_back(line);
  for (int k = 0; k < count(); ++k) {
    ChoiceItem& item = items_[k];
    // The left edge adds the column number itself, not its width in pixels.
    item.left = w.text_x + column + 1;
    item.right = w.text_x + (column + widest) * w.pitch_x;
    item.top = w.text_y + starts[k] * w.pitch_y;
    item.bottom = w.text_y + starts[k + 1] * w.pitch_y - 1;
  }
}

void ChoiceDisplay::draw_centred() {
  const MenuTextStyle& m = menu_text_style;
  size_t longest = 0;
  for (const std::string& t : texts_) longest = std::max(longest, t.size());
  const int half_width = m.pitch_x * static_cast<int>(longest) / 4;
  const int half = count() / 2;
  for (int k = 0; k < count(); ++k) {
    ChoiceItem& item = items_[k];
    item.left = ScreenWidth() / 2 - half_width;
    item.right = ScreenWidth() / 2 + half_width;
    item.top = ScreenHeight() / 2 - (half - k) * m.pitch_y;
    item.bottom = ScreenHeight() / 2 + (k - half + 1) * m.pitch_y - 1;
    // A negative position is a pixel position for draw_text_line; 0 would be a column.
    item.column = -std::max(1, item.left);
    item.line = -std::max(1, item.top);
    draw(k, false);
  }
}

void ChoiceDisplay::draw(int k, bool on) {
  int column = items_[k].column, line = items_[k].line;
  draw_text_line(texts_[k], column, line, on ? look_.color_on : look_.color_off);
}

int ChoiceDisplay::item_at(int x, int y) const {
  for (int k = 0; k < count(); ++k) {
    const ChoiceItem& item = items_[k];
    if (item.left <= x && x <= item.right && item.top <= y && y <= item.bottom) return k;
  }
  return -1;
}

// In the system menu each move of the highlight is dumped too (headless --dump), so that
// the pictures show which item the keys or the pointer made the current one.
void ChoiceDisplay::hover(int k) {
  if (k == highlighted_) return;
  if (k < 0) {
    unhighlight();
  } else {
    play(look_.voice_over);
    if (highlighted_ >= 0) draw(highlighted_, false);
    highlighted_ = k;
    draw(k, true);
  }
  if (menu_) platform::take_dump();
}

void ChoiceDisplay::unhighlight() {
  if (highlighted_ >= 0) draw(highlighted_, false);
  highlighted_ = -1;
}

// Up and Down move the pointer onto the choice above or below, wrapping; from no
// highlight Up takes the last and Down the first. The highlight follows the pointer.
void ChoiceDisplay::key_moves(const platform::Message* handled) {
  bool up = key_pressed(platform::VK_UP, handled);
  bool down = key_pressed(platform::VK_DOWN, handled);
  if ((!up && !down) || count() == 0) return;
  if (key_moved_ && platform::elapsed_ms(last_key_move_) < kKeyRepeatMs) return;
  key_moved_ = true;
  last_key_move_ = platform::now_ms();
  int next = highlighted_ < 0 ? (up ? count() - 1 : 0)
                              : (highlighted_ + (up ? -1 : 1) + count()) % count();
  platform::warp_pointer(items_[next].left, items_[next].top);
}

// The right click or Escape: the system menu, after which the display may have to end.
// When it goes on, the choice under the pointer is highlighted again, so that what a
// click chooses is what the screen shows.
bool ChoiceDisplay::menu_ends_display() {
  wait_for_key_release(platform::VK_ESCAPE);
  input.right_click = false;
  unhighlight();
  calls.last_wait_kind = kChoiceWaitKind;
  system_menu();
  input.hide_window_asked = false;  // a press in the menu was the menu's
  if (calls.rgosub_pending || interp.menu_reset_requested || menu_flags.abort_text) return true;
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
  return false;
}

// A pad's hide-window button: as the right-click erase, then the choice goes on with the
// one under the pointer highlighted again. The in-window menu has no window to hide.
void ChoiceDisplay::hide_window() {
  input.hide_window_asked = false;
  if (menu_) return;
  unhighlight();
  hide_window_on_request();
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
}

int ChoiceDisplay::loop() {
  for (;;) {
    if (program.reset_requested) return 0;
    platform::Message m;
    const platform::Message* handled = pump_and_keep_message(m);
    key_moves(handled);
    if (handled && m.id == platform::WM_MOUSEMOVE) hover(item_at(m.x, m.y));
    if (input.left_click) {
      input.left_click = false;
      if (highlighted_ >= 0) {
        play(look_.voice_click);
        draw(highlighted_, false);
        return highlighted_;
      }
    }
    if (!menu_ && handled && m.id == platform::WM_MOUSEWHEEL && platform::wheel_delta(m) > 0) {
      calls.last_wait_kind = kChoiceWaitKind;
      open_lookback();
      input.hide_window_asked = false;
    }
    if (input.hide_window_asked) hide_window();
    if (input.right_click || key_pressed(platform::VK_ESCAPE, handled)) {
      if (menu_) {
        wait_for_key_release(platform::VK_ESCAPE);
        input.right_click = false;
        play(look_.voice_cancel);
        return -1;
      }
      if (menu_ends_display()) return -1;
    }
    if (!menu_) animate_pictures();
  }
}

int ChoiceDisplay::run(int column, int line) {
  play(look_.voice_open);
  calls.rgosub_pending = false;
  input.skip_mode = false;
  if (menu_) {
    draw_centred();
  } else {
    show_window();
    draw_at_cursor(column, line);
  }
  discard_click_messages();
  input.left_click = input.right_click = input.hide_window_asked = false;
  if (!platform::window_exists()) return 0;
  int x = -1, y = -1;
  if (count() > 0) {
    x = items_[0].left;
    y = items_[0].top;
  }
  platform::player_wait_begins(platform::PlayerWait::Choice, x, y);
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
  int result = loop();
  platform::player_wait_ends();
  return result;
}

ChoiceLook choices_look() {
  ChoiceLook look;
  look.color_on = choices.choice_color_on;
  look.color_off = choices.choice_color_off;
  look.voice_open = choices.choice_voice_open;
  look.voice_over = choices.choice_voice_over;
  look.voice_click = choices.choice_voice_click;
  return look;
}

}  // namespace

int select_choice(const std::vector<std::string>& texts, int column, int line) {
  ChoiceLook look = choices_look();
  return ChoiceDisplay(texts, look, false).run(column, line);
}

int select_menu_choice(const std::vector<std::string>& texts, const ChoiceLook& look) {
  return ChoiceDisplay(texts, look, true).run(0, 0);
}

}  // namespace tavorin
