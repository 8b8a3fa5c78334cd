// The edit field of `textfield`, shown by the backend over the picture.
#include "platform/common/backend.h"
#include "platform/common/input_record.h"
#include "platform/common/text_field_state.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {
constexpr size_t kMaxTextBytes = 255;
}

TextFieldState text_field;

// Walks whole characters from the start, because a trail byte cannot be recognised by its value
// alone.
std::string cut_at_character(const std::string& sjis, size_t max_bytes) {
  size_t end = 0;
  while (end < sjis.size()) {
    size_t width =
        is_sjis_lead(static_cast<unsigned char>(sjis[end])) && end + 1 < sjis.size() ? 2 : 1;
    if (end + width > max_bytes) break;
    end += width;
  }
  return sjis.substr(0, end);
}

void open_text_field(const Rect& area, int font_width, int font_height, const std::string& text) {
  // An earlier field is hidden before its state is replaced; with none open this does nothing.
  close_text_field();
  text_field =
      TextFieldState{true, area, font_width, font_height, cut_at_character(text, kMaxTextBytes)};
  // In a live replay an answer starting with "text " (5 bytes) replaces the given text. It is
  // converted before the cut, so the limit counts Shift-JIS bytes.
  if (live_replay_running())
    if (auto replayed = next_replayed_answer(); replayed && replayed->rfind("text ", 0) == 0)
      text_field.text = cut_at_character(utf8_to_sjis(replayed->substr(5)), kMaxTextBytes);
  record_text_field_opens(text_field.text);
  // The backend gets no arguments here, so the shared state must be filled in first.
  backend().show_text_field();
}

bool text_field_open() { return text_field.open; }

std::string text_field_text() {
  if (!text_field.open) return std::string();
  // The text comes from the backend, not from text_field.text, which this read leaves unchanged.
  std::string text = cut_at_character(backend().read_text_field(), kMaxTextBytes);
  record_text_field_read(text);
  return text;
}

void set_text_field_text(const std::string& text) {
  if (!text_field.open) return;
  text_field.text = cut_at_character(text, kMaxTextBytes);
  backend().write_text_field();
}

void focus_text_field() {
  if (text_field.open) backend().focus_text_field();
}

void close_text_field() {
  if (!text_field.open) return;
  // Clearing the flag makes a second close return early, so the backend is told to hide once for
  // each opening.
  text_field.open = false;
  backend().hide_text_field();
}

}  // namespace platform

}  // namespace tavorin
