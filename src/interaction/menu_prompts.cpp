// The two in-window prompts of the system menu: the yes/no question and the list of
// save slots. Both are drawn in the menu font over the tinted screen, follow the
// pointer, move it with the arrow keys and answer a click or Enter.
#include <algorithm>
#include <ctime>
#include <functional>

#include "engine/program.h"
#include "graphics/scene.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/layout.h"
#include "text/text_window.h"

namespace tavorin {

using platform::own_text;
using platform::sjis;

namespace {

// Each prompt lays out its items, draws them once and hands them to Prompt::run, which returns an
// index or -1. The loop redraws just the items whose selection changes, so the first drawing has
// to come before it. Arrow keys do not select: they move the pointer, and the mouse-move message
// that follows does the selecting. The callers then turn the index into an answer or a slot.
constexpr int kKeyRepeatMs = 125;
constexpr int kMostSlotLines = 20;

void play(const std::string& voice) {
  if (!voice.empty()) play_system_sound(voice);
}

// Packs red, green and blue into one number: 255, 128, 0 becomes 0xFF8000.
int text_colour() {
  const int* c = text_window.text_color;
  return (c[0] << 16) | (c[1] << 8) | c[2];
}

// Pixel positions go to draw_text_line as negative numbers. Zero has no negative form, so the
// smallest position is 1: (0, 40) is passed as (-1, -40).
void draw_at(const std::string& text, int x, int y, int colour) {
  int column = -std::max(1, x), line = -std::max(1, y);
  draw_text_line(text, column, line, colour);
}

struct PromptItem {
  std::string text;
  int x = 0, y = 0;                              // where it is drawn
  int left = 0, top = 0, right = 0, bottom = 0;  // where the pointer chooses it
  int colour = 0;                                // its colour when not selected
};

// The loop both prompts run: the index chosen, or -1 when cancelled or reset.
class Prompt {
 public:
  Prompt(std::vector<PromptItem>& items, bool pair, std::function<bool(int)> acceptable)
      : items_(items), pair_(pair), acceptable_(std::move(acceptable)) {}
  int run();

 private:
  void draw(int k, bool on) {
    draw_at(items_[k].text, items_[k].x, items_[k].y,
            on ? system_menu_settings.color_selected : items_[k].colour);
  }
  // Right and bottom lie outside the box, so rows that share an edge do not overlap: with rows 30
  // high from y = 100, y = 130 belongs to the second. Returns -1 when the pointer is on no item.
  int item_at(int x, int y) const {
    for (size_t k = 0; k < items_.size(); ++k) {
      const PromptItem& i = items_[k];
      if (i.left <= x && x < i.right && i.top <= y && y < i.bottom) return static_cast<int>(k);
    }
    return -1;
  }
  void select(int k) {
    // A pointer moving about inside one item must not replay the sound or redraw it.
    if (k == selected_) return;
    if (selected_ >= 0) draw(selected_, false);
    selected_ = k;
    if (k >= 0) {
      play(system_menu_settings.voice_over);
      draw(k, true);
    }
  }
  void key_moves(const platform::Message* handled);

  // A reference, so the caller's vector has to outlive the prompt.
  std::vector<PromptItem>& items_;
  const bool pair_;
  std::function<bool(int)> acceptable_;
  int selected_ = -1;
  bool key_moved_ = false;
  uint32_t last_key_move_ = 0;
};

// The slot list: Up goes to the line before and Down to the one after, wrapping. The
// question: Left and Up go to "はい" unless it is selected, Right and Down to "いいえ"
// unless it is selected.
void Prompt::key_moves(const platform::Message* handled) {
  // A key counts when it is down now or when its key-down message was just handled, so a quick tap
  // between two passes is not lost.
  bool back = key_pressed(platform::VK_UP, handled);
  bool on = key_pressed(platform::VK_DOWN, handled);
  if (pair_) {
    back = back || key_pressed(platform::VK_LEFT, handled);
    on = on || key_pressed(platform::VK_RIGHT, handled);
  }
  if ((!back && !on) || items_.empty()) return;
  // The first press acts at once. A held key then moves again after 125 ms: a move at 1000 blocks
  // others until 1125.
  if (key_moved_ && platform::elapsed_ms(last_key_move_) < kKeyRepeatMs) return;
  key_moved_ = true;
  last_key_move_ = platform::now_ms();
  int n = static_cast<int>(items_.size());
  int next = 0;
  // Back wins if both directions are down. In the list n is added before the remainder to keep it
  // from going negative: Up from item 0 of 5 gives (0 - 1 + 5) % 5 = 4. With nothing selected, Up
  // starts at the last line and Down at the first.
  if (pair_)
    next = back ? (selected_ == 0 ? 1 : 0) : (selected_ == 1 ? 0 : 1);
  else
    next = selected_ < 0 ? (back ? n - 1 : 0) : (selected_ + (back ? -1 : 1) + n) % n;
  // One pixel inside the box, so that item_at finds this item when the move message arrives.
  platform::warp_pointer(items_[next].left + 1, items_[next].top + 1);
}

int Prompt::run() {
  // A click or Enter still queued from the screen before would answer this prompt unseen.
  discard_click_messages();
  input.left_click = input.right_click = false;
  if (!platform::window_exists()) return -1;
  int x = items_.empty() ? -1 : items_[0].left + 1, y = items_.empty() ? -1 : items_[0].top + 1;
  platform::player_wait_begins(platform::PlayerWait::Choice, x, y);
  int result = -1;
  for (;;) {
    if (program.reset_requested) break;
    platform::Message m;
    const platform::Message* handled = pump_and_keep_message(m);
    key_moves(handled);
    // Nothing is selected until the pointer moves onto an item, and a click before that is
    // dropped.
    if (handled && m.id == platform::WM_MOUSEMOVE) select(item_at(m.x, m.y));
    if (input.left_click) {
      input.left_click = false;
      if (selected_ >= 0) {
        // A refused item, such as an empty slot when loading, plays the warning and the loop goes
        // on.
        if (acceptable_(selected_)) {
          result = selected_;
          draw(selected_, false);
          break;
        }
        play(system_menu_settings.voice_warning);
      }
    }
    if (input.right_click || key_pressed(platform::VK_ESCAPE, handled)) {
      input.right_click = false;
      // Without this the same press could also cancel the next prompt, such as the slot list that
      // returns after a cancelled question.
      wait_for_key_release(platform::VK_ESCAPE);
      if (!system_menu_settings.voice_cancel.empty()) {
        if (selected_ >= 0) draw(selected_, false);
        play(system_menu_settings.voice_cancel);
      }
      break;
    }
  }
  platform::player_wait_ends();
  return result;
}

// The full-width digits follow one another in Shift-JIS, so adding the digit's value to the second
// byte of "０" gives the right one. Second bytes of that encoding are never ASCII digits or spaces,
// so Japanese text passes through whole.
std::string full_width_digits(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    if (c >= '0' && c <= '9')
      out += sjis("０").substr(0, 1) + static_cast<char>(sjis("０")[1] + (c - '0'));
    else if (c == ' ')
      out += sjis("　");
    else
      out += c;
  }
  return out;
}

// A full-width character takes two bytes, so half the width is bytes * pitch / 4: 6 bytes at pitch
// 24 are three characters, 72 wide, and give 36.
int half_width_of(const std::string& text) {
  return static_cast<int>(text.size()) * menu_text_style.pitch_x / 4;
}

}  // namespace

std::string slot_line(int i, int count, bool& exists) {
  const SystemMenuSettings& m = system_menu_settings;
  std::string line = m.slot_word;
  // With ten or more slots the numbers 1 to 9 get an extra space, so names are equally long;
  // slot_menu relies on that when it cuts the name out.
  if (count > 9 && i < 10) line += sjis("　");
  line += full_width_digits(std::to_string(i));
  line += sjis("　");
  // A negative time means that the slot has no file.
  long long seconds = input_hooks.slot_file_time(i);
  exists = seconds >= 0;
  if (!exists) return line + sjis("－－－－－－－－－－－－");
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local = *std::localtime(&t);
  char date[64];
  // The padding spaces become full-width too, which keeps the dates in columns; the minutes are
  // padded with a zero instead.
  std::snprintf(date, sizeof date, "%2d%s%2d%s%2d%s%02d%s", local.tm_mon + 1, sjis("月").c_str(),
                local.tm_mday, sjis("日").c_str(), local.tm_hour, sjis("時").c_str(), local.tm_min,
                sjis("分").c_str());
  return line + full_width_digits(date);
}

// Returns 1 for yes, 0 for no and -1 for a cancel or reset, although yes is item 0 in the list.
int confirm_prompt(const std::string& question) {
  input.skip_mode = false;
  scene.WindowInScene = true;
  text_window.shown = true;
  const MenuTextStyle& s = menu_text_style;
  const int cx = ScreenWidth() / 2, cy = ScreenHeight() / 2;
  draw_at(question, std::max(1, cx - half_width_of(question)), cy - s.pitch_y, text_colour());
  std::vector<PromptItem> items(2);
  items[0].text = own_text("はい　");
  // Both words fill three characters, "はい" by its trailing space. With a centre of 320 and a pitch
  // of 24 the boxes run from 224 to 296 and from 368 to 440.
  items[0].x = cx - 4 * s.pitch_x;
  items[1].text = own_text("いいえ");
  items[1].x = cx + 2 * s.pitch_x;
  for (PromptItem& item : items) {
    item.y = cy + s.pitch_y;
    item.left = item.x;
    item.right = item.x + 3 * s.pitch_x;
    item.top = item.y;
    item.bottom = item.y + s.pitch_y;
    item.colour = system_menu_settings.color_unselected;
    draw_at(item.text, item.x, item.y, item.colour);
  }
  play(system_menu_settings.voice_entry);
  int chosen = Prompt(items, true, [](int) { return true; }).run();
  if (chosen == 0) play(system_menu_settings.voice_yes);
  if (chosen == 1) play(system_menu_settings.voice_no);
  platform::TraceEvent("confirm")
      .str("question", question)
      .num("answer", chosen == 0   ? 1
                     : chosen == 1 ? 0
                                   : -1);
  return chosen == 0 ? 1 : chosen == 1 ? 0 : -1;
}

std::optional<SlotChoice> slot_menu(bool saving) {
  const SystemMenuSettings& m = system_menu_settings;
  const MenuTextStyle& s = menu_text_style;
  const int count = std::clamp(input_hooks.slot_count(), 0, kMostSlotLines);
  const int cx = ScreenWidth() / 2, cy = ScreenHeight() / 2;
  const std::string& title = saving ? m.save_title : m.load_title;
  draw_at(title, std::max(1, cx - half_width_of(title)),
          std::max(1, cy - (count / 2 + 1) * s.pitch_y), text_colour());
  play(m.voice_entry);
  std::vector<PromptItem> items(static_cast<size_t>(count));
  std::vector<bool> exists(static_cast<size_t>(count));
  // The list starts two rows below the title: for 10 slots, pitch 30 and centre 240 the title is
  // at 60 and the first slot at 120.
  const int top = std::max(1, cy - (count / 2 - 1) * s.pitch_y);
  int half = 0;
  for (int j = 0; j < count; ++j) {
    bool there = false;
    items[j].text = slot_line(j + 1, count, there);
    exists[j] = there;
    // Half the first line's width serves the whole list, so the rows share their left and right
    // edges.
    if (j == 0) half = half_width_of(items[0].text);
    items[j].x = std::max(1, cx - half);
    items[j].y = top + j * s.pitch_y;
    items[j].left = items[j].x;
    items[j].right = cx + half;
    items[j].top = items[j].y;
    items[j].bottom = items[j].y + s.pitch_y;
    items[j].colour = there ? m.color_unselected : m.color_empty;
    draw_at(items[j].text, items[j].x, items[j].y, items[j].colour);
  }
  int chosen = Prompt(items, false, [&](int k) { return saving || exists[k]; }).run();
  std::vector<std::string> lines;
  for (const PromptItem& item : items) lines.push_back(item.text);
  platform::TraceEvent("slot_menu")
      .utf8("kind", saving ? "save" : "load")
      .strs("lines", lines)
      .num("chosen", chosen);
  if (chosen < 0) return std::nullopt;
  play(m.voice_click);
  SlotChoice choice;
  choice.index = chosen;
  // The name is the slot word and its number: two bytes for one digit, two more for the padding or
  // second digit. With a 6-byte word and 12 slots that makes 10 bytes.
  size_t name_bytes = m.slot_word.size() + 2 + (count > 9 ? 2 : 0);
  choice.name = items[chosen].text.substr(0, name_bytes);
  return choice;
}

}  // namespace tavorin
