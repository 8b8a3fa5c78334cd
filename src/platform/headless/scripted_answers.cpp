// Message boxes and dialogs of a headless run: each takes the next `answer` line, or
// its default when none waits. Every one is traced.
#include <algorithm>
#include <cstdio>

#include "platform/common/text_field_state.h"
#include "platform/headless/headless_backend.h"

namespace tavorin {

namespace platform {

namespace {

using Kind = ScriptedAnswer::Kind;

void mismatch(const ScriptedAnswer& a, const char* what) {
  std::fprintf(stderr,
               "tavorin: events line %d: that answer does not fit %s; it takes its default\n",
               a.line, what);
}

// Yes and OK both accept, No and Cancel both refuse; a box with one button accepts.
std::optional<BoxAnswer> box_answer(const ScriptedAnswer& a, BoxButtons buttons) {
  bool accept = a.kind == Kind::Yes || a.kind == Kind::Ok;
  bool refuse = a.kind == Kind::No || a.kind == Kind::Cancel;
  if (!accept && !refuse) return std::nullopt;
  switch (buttons) {
    case BoxButtons::Ok:
      return BoxAnswer::Ok;
    case BoxButtons::YesNo:
      return accept ? BoxAnswer::Yes : BoxAnswer::No;
    case BoxButtons::OkCancel:
      return accept ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ScriptedAnswer> HeadlessBackend::next_answer() {
  if (ending_ || answers_.empty()) return std::nullopt;
  ScriptedAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

BoxAnswer HeadlessBackend::message_box(const std::string&, const std::string&, BoxButtons buttons,
                                       BoxIcon) {
  BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
  if (auto a = next_answer()) {
    if (auto fitted = box_answer(*a, buttons))
      answer = *fitted;
    else
      mismatch(*a, "a message box");
  }
  return answer;
}

std::optional<std::string> HeadlessBackend::input_text_dialog(const std::string&,
                                                              const std::string&,
                                                              const std::string& initial,
                                                              int max_bytes,
                                                              const InputDialogSize&) {
  std::optional<std::string> result = initial;
  if (auto a = next_answer()) {
    if (a->kind == Kind::Text)
      result = a->text;
    else if (a->kind == Kind::Number)
      result = std::to_string(a->number);
    else if (a->kind == Kind::Cancel || a->kind == Kind::No)
      result = std::nullopt;
    else if (a->kind != Kind::Ok && a->kind != Kind::Yes)
      mismatch(*a, "a text dialog");
  }
  if (result && max_bytes >= 0 && static_cast<int>(result->size()) > max_bytes)
    result->resize(max_bytes);
  return result;
}

// `answer number N` moves the first slider to N (as a drag would, so the change is
// applied live); any other answer closes the dialog as it stands.
std::vector<int> HeadlessBackend::slider_dialog(const std::string&, std::vector<Slider> sliders,
                                                const std::function<void(int, int)>& on_change) {
  if (auto a = next_answer()) {
    if (a->kind == Kind::Number && !sliders.empty() && sliders[0].enabled) {
      Slider& s = sliders[0];
      s.value = static_cast<int>(
          std::clamp<long long>(a->number, std::min(s.min, s.max), std::max(s.min, s.max)));
      if (on_change) on_change(0, s.value);
    } else if (a->kind == Kind::Text) {
      mismatch(*a, "a slider dialog");
    }
  }
  std::vector<int> values;
  for (const auto& s : sliders) values.push_back(s.value);
  return values;
}

std::optional<int> HeadlessBackend::list_dialog(const std::string&,
                                                const std::vector<std::string>& items, int selected,
                                                const std::vector<std::string>&) {
  std::optional<int> result;
  if (selected >= 0 && selected < static_cast<int>(items.size()))
    result = selected;
  else if (!items.empty())
    result = 0;
  if (auto a = next_answer()) {
    if (a->kind == Kind::Number && a->number >= 0 &&
        a->number < static_cast<long long>(items.size()))
      result = static_cast<int>(a->number);
    else if (a->kind == Kind::Cancel || a->kind == Kind::No)
      result = std::nullopt;
    else if (a->kind != Kind::Ok && a->kind != Kind::Yes)
      mismatch(*a, "a list dialog");
  }
  return result;
}

// The field takes an `answer text` that waits when it opens; other answers stay for
// the boxes that follow.
void HeadlessBackend::show_text_field() {
  if (ending_ || answers_.empty() || answers_.front().kind != Kind::Text) return;
  text_field.text = cut_at_character(answers_.front().text, 255);
  answers_.pop_front();
}

std::string HeadlessBackend::read_text_field() { return text_field.text; }

}  // namespace platform

}  // namespace tavorin
