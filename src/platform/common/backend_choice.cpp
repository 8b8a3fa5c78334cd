// Choosing the backend, and the services that go straight to it.
#include <algorithm>

#include "platform/common/audio_sources.h"
#include "platform/common/backend.h"
#include "platform/common/debug_window_state.h"
#include "platform/common/input_record.h"
#include "platform/common/menu_model.h"
#include "platform/common/message_state.h"
#include "platform/common/modules.h"
#include "platform/common/text_field_state.h"
#include "platform/common/window_state.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

#include <algorithm>

namespace tavorin {

namespace platform {

namespace {
// Routes the platform's free functions to one backend, held in `current`; null there stands for
// the headless one. start_backend sets it only after the backend has started, and stop_backend and
// init_for_tests clear it. Message boxes and the text, slider and list dialogs take a replayed
// answer if there is one, otherwise ask the backend, then record and trace the outcome. The folder
// dialog is only asked and traced.
Backend* current = nullptr;
}

Backend& backend() { return current ? *current : headless_backend(); }

Backend* desktop_backend(std::string& error) {
  // The loader knows the entry only as an address, so the cast below must match the exported
  // signature by hand: no arguments, returning Backend*.
  void* entry = module_entry(kDesktopModule, kDesktopBackendEntry, error);
  if (!entry) {
    error = "cannot start the desktop backend: " + error;
    return nullptr;
  }
  return reinterpret_cast<Backend* (*)()>(entry)();
}

bool start_backend(BackendKind kind, const HeadlessOptions& options, std::string& error) {
  Backend* chosen = kind == BackendKind::Gtk ? desktop_backend(error) : &headless_backend();
  // A null `chosen` has already left its reason in `error`. On either failure `current` keeps its
  // former value.
  if (!chosen || !chosen->start(options, error)) return false;
  current = chosen;
  return true;
}

void stop_backend() {
  // Audio and window are closed through backend(), so this must come before `current` is cleared;
  // afterwards the calls would reach the headless backend instead of the one running.
  close_audio_output();
  destroy_window();
  backend().stop();
  current = nullptr;
}

BackendKind backend_kind() { return backend().kind(); }
bool is_headless() { return backend_kind() == BackendKind::Headless; }

void init_for_tests() {
  // Closed while `current` still names the backend that opened the output. The shared states below
  // are then replaced whole, so nothing carries over from one test to the next.
  close_audio_output();
  current = nullptr;
  std::string ignored;
  headless_backend().start(HeadlessOptions{}, ignored);
  reset_message_state();
  reset_menus();
  window = WindowState{};
  debug_window = DebugWindowState{};
  text_field = TextFieldState{};
}

uint32_t now_ms() { return backend().now_ms(); }
void sleep_ms(uint32_t ms) {
  hand_over_stop_signal();
  backend().sleep_ms(ms);
}

namespace {
// These words go into the record and must stay among those message_box accepts from a replay.
const char* answer_name(BoxAnswer a) {
  switch (a) {
    case BoxAnswer::Ok:
      return "ok";
    case BoxAnswer::Cancel:
      return "cancel";
    case BoxAnswer::Yes:
      return "yes";
    case BoxAnswer::No:
      return "no";
  }
  return "ok";
}

// A live reload's replay answers each box and dialog with the session's answer, read
// as a headless run reads `answer` lines; with none left the player is asked.
bool answer_is(const std::optional<std::string>& a, std::initializer_list<const char*> words) {
  return a && std::any_of(words.begin(), words.end(), [&](const char* w) { return *a == w; });
}
// Only a leading "number " counts, and its 7 characters are skipped: "number 12" gives 12. Without
// digits after it, strtoll gives 0.
std::optional<long long> answer_number(const std::optional<std::string>& a) {
  if (!a || a->rfind("number ", 0) != 0) return std::nullopt;
  return std::strtoll(a->c_str() + 7, nullptr, 10);
}
}  // namespace

// Every box and dialog is traced here, whichever backend asked the player.
BoxAnswer message_box(const std::string& title, const std::string& text, BoxButtons buttons,
                      BoxIcon icon) {
  std::optional<std::string> replayed = next_replayed_answer();
  BoxAnswer answer;
  // The replayed word is fitted to the buttons of this box: "yes" on an OK/Cancel box becomes Ok,
  // "ok" on a Yes/No box becomes Yes, and a box with only OK gives Ok even for "cancel". Other
  // words go to the backend.
  if (answer_is(replayed, {"yes", "ok", "no", "cancel"})) {
    bool accept = answer_is(replayed, {"yes", "ok"});
    answer = buttons == BoxButtons::Ok      ? BoxAnswer::Ok
             : buttons == BoxButtons::YesNo ? (accept ? BoxAnswer::Yes : BoxAnswer::No)
                                            : (accept ? BoxAnswer::Ok : BoxAnswer::Cancel);
  } else {
    answer = backend().message_box(title, text, buttons, icon);
  }
  record_answer(answer_name(answer));
  TraceEvent("msgbox").str("title", title).str("text", text).utf8("answer", answer_name(answer));
  return answer;
}

std::optional<std::string> input_text_dialog(const std::string& title, const std::string& prompt,
                                             const std::string& initial, int max_bytes,
                                             const InputDialogSize& size) {
  std::optional<std::string> replayed = next_replayed_answer();
  std::optional<std::string> result;
  // A replayed "number 7" is entered as the text "7"; "cancel" and "no" cancel, and any other word
  // accepts the initial text.
  if (!replayed)
    result = backend().input_text_dialog(title, prompt, initial, max_bytes, size);
  else if (replayed->rfind("text ", 0) == 0)
    result = utf8_to_sjis(replayed->substr(5));
  else if (auto n = answer_number(replayed))
    result = std::to_string(*n);
  else if (!answer_is(replayed, {"cancel", "no"}))
    result = initial;
  // The limit applies wherever the text came from, replay and initial text included; a negative
  // max_bytes means no limit.
  if (result && max_bytes >= 0 && static_cast<int>(result->size()) > max_bytes)
    result->resize(max_bytes);
  // Written in the form the replay branch reads back, so an empty text ("text ") stays distinct
  // from a cancel.
  record_answer(result ? "text " + sjis_to_utf8(*result) : "cancel");
  TraceEvent("dialog")
      .utf8("kind", "text")
      .str("title", title)
      .boolean("cancelled", !result)
      .str("answer", result.value_or(""));
  return result;
}

std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                               const std::function<void(int, int)>& on_change) {
  std::optional<std::string> replayed = next_replayed_answer();
  std::vector<int> values;
  if (!replayed) {
    values = backend().slider_dialog(title, std::move(sliders), on_change);
  } else {
    auto n = answer_number(replayed);
    // A replayed number moves only the first slider, and only if it is enabled; the others keep
    // their values. The bounds are sorted because std::clamp needs low before high: with min 10
    // and max 0, a replayed 15 becomes 10.
    if (n && !sliders.empty() && sliders[0].enabled) {
      Slider& s = sliders[0];
      s.value = static_cast<int>(
          std::clamp<long long>(*n, std::min(s.min, s.max), std::max(s.min, s.max)));
      if (on_change) on_change(0, s.value);
    }
    for (const auto& s : sliders) values.push_back(s.value);
  }
  // Only the first value is recorded, as a replay sets no other.
  record_answer(values.empty() ? "ok" : "number " + std::to_string(values[0]));
  TraceEvent("dialog")
      .utf8("kind", "slider")
      .str("title", title)
      .num("answer", values.empty() ? 0 : values[0]);
  return values;
}

std::optional<int> list_dialog(const std::string& title, const std::vector<std::string>& items,
                               int selected, const std::vector<std::string>& pictures) {
  std::optional<std::string> replayed = next_replayed_answer();
  std::optional<int> result;
  if (!replayed) {
    result = backend().list_dialog(title, items, selected, pictures);
  } else if (auto n = answer_number(replayed);
             n && *n >= 0 && *n < static_cast<long long>(items.size())) {
    result = static_cast<int>(*n);
  } else if (!answer_is(replayed, {"cancel", "no"})) {
    // An index outside the list lands here too: with three items and `selected` 1, "number 5"
    // picks 1, and with `selected` -1 it picks 0. An empty list gives no result.
    if (selected >= 0 && selected < static_cast<int>(items.size()))
      result = selected;
    else if (!items.empty())
      result = 0;
  }
  record_answer(result ? "number " + std::to_string(*result) : "cancel");
  TraceEvent event("dialog");
  event.utf8("kind", "list").str("title", title).num("answer", result.value_or(-1));
  // Counts only the items that have a picture file; without a pictures list the field is left out
  // of the trace.
  if (!pictures.empty())
    event.num("pictures", std::count_if(pictures.begin(), pictures.end(),
                                        [](const std::string& file) { return !file.empty(); }));
  return result;
}

std::optional<std::string> choose_folder_dialog(const std::string& title) {
  // Neither replayed nor recorded. A backend that doesn't override the hook returns nullopt, which
  // is traced as cancelled.
  std::optional<std::string> result = backend().choose_folder_dialog(title);
  TraceEvent("dialog")
      .utf8("kind", "folder")
      .str("title", title)
      .boolean("cancelled", !result)
      .utf8("answer", result.value_or(""));
  return result;
}

bool open_audio_output() { return backend().open_audio_output(); }
void close_audio_output() {
  // The pass is removed first, so that it no longer runs while the output closes and its sources
  // are destroyed.
  set_audio_pass(nullptr);
  backend().close_audio_output();
  destroy_all_sources();
}

}  // namespace platform

}  // namespace tavorin
