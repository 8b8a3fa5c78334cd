// Choosing the backend, and the services that go straight to it.
#include "platform/common/audio_sources.h"
#include "platform/common/backend.h"
#include "platform/common/debug_window_state.h"
#include "platform/common/menu_model.h"
#include "platform/common/message_state.h"
#include "platform/common/text_field_state.h"
#include "platform/common/window_state.h"
#include "platform/trace.h"

namespace tavorin {

namespace platform {

namespace {
Backend* current = nullptr;
}

Backend& backend() { return current ? *current : headless_backend(); }

bool start_backend(BackendKind kind, const HeadlessOptions& options, std::string& error) {
  Backend& chosen = kind == BackendKind::Gtk ? gtk_backend() : headless_backend();
  if (!chosen.start(options, error)) return false;
  current = &chosen;
  return true;
}

void stop_backend() {
  close_audio_output();
  destroy_window();
  backend().stop();
  current = nullptr;
}

BackendKind backend_kind() { return backend().kind(); }
bool is_headless() { return backend_kind() == BackendKind::Headless; }

void init_for_tests() {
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
}  // namespace

// Every box and dialog is traced here, whichever backend asked the player.
BoxAnswer message_box(const std::string& title, const std::string& text, BoxButtons buttons,
                      BoxIcon icon) {
  BoxAnswer answer = backend().message_box(title, text, buttons, icon);
  TraceEvent("msgbox").str("title", title).str("text", text).utf8("answer", answer_name(answer));
  return answer;
}

std::optional<std::string> input_text_dialog(const std::string& title, const std::string& prompt,
                                             const std::string& initial, int max_bytes,
                                             const InputDialogSize& size) {
  std::optional<std::string> result =
      backend().input_text_dialog(title, prompt, initial, max_bytes, size);
  TraceEvent("dialog")
      .utf8("kind", "text")
      .str("title", title)
      .boolean("cancelled", !result)
      .str("answer", result.value_or(""));
  return result;
}

std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                               const std::function<void(int, int)>& on_change) {
  std::vector<int> values = backend().slider_dialog(title, std::move(sliders), on_change);
  TraceEvent("dialog")
      .utf8("kind", "slider")
      .str("title", title)
      .num("answer", values.empty() ? 0 : values[0]);
  return values;
}

std::optional<int> list_dialog(const std::string& title, const std::vector<std::string>& items,
                               int selected) {
  std::optional<int> result = backend().list_dialog(title, items, selected);
  TraceEvent("dialog").utf8("kind", "list").str("title", title).num("answer", result.value_or(-1));
  return result;
}

std::optional<std::string> choose_folder_dialog(const std::string& title) {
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
  set_audio_pass(nullptr);
  backend().close_audio_output();
  destroy_all_sources();
}

}  // namespace platform

}  // namespace tavorin
