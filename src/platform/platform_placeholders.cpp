// Placeholders that let the program link before the backends are built.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace platform {

namespace {
// Fixed answers stand in for the window, menus, message queue and audio output, so callers run on
// with nothing drawn and no input arriving. Three values last between calls: the clock, the window
// procedure and the title. Time advances only through sleep_ms, and a message reaches the
// procedure only when handed directly to dispatch_message, since posted ones are dropped. Dialogs
// return at once, with the values they were given or an agreeing button.
uint32_t virtual_clock = 0;
WindowProc window_proc = nullptr;
std::string title;
}  // namespace

bool start_backend(BackendKind, const HeadlessOptions&, std::string&) { return true; }
void stop_backend() {}
BackendKind backend_kind() { return BackendKind::Headless; }
bool is_headless() { return true; }
// Only the clock returns to 0; an installed window procedure and the title carry over to the next
// test.
void init_for_tests() { virtual_clock = 0; }

uint32_t now_ms() { return virtual_clock; }
// Returns without waiting: from 0, three sleeps of 10 make now_ms report 30.
void sleep_ms(uint32_t ms) { virtual_clock += ms; }

void set_window_proc(WindowProc proc) { window_proc = proc; }
// The message is left unwritten, so a caller must check the result before reading it.
bool peek_message(Message&, bool, uint32_t, uint32_t) { return false; }
void post_message(uint32_t, uintptr_t, intptr_t) {}
void discard_messages(uint32_t) {}
void dispatch_message(const Message& m) {
  // Until a procedure is installed, dispatched messages are dropped.
  if (window_proc) window_proc(m);
}
bool translate_accelerator(const Message&) { return false; }
void set_timer(int, uint32_t) {}
void kill_timer(int) {}
bool async_key_down(int) { return false; }
bool window_is_foreground() { return true; }
void get_pointer(int& x, int& y) { x = y = 0; }
void warp_pointer(int, int) {}
void player_wait_begins(PlayerWait, int, int) {}

bool create_window(int, int, std::string&) { return true; }
void destroy_window() {}
bool window_exists() { return true; }
void set_client_size(int, int) {}
void set_window_title(const std::string& t) { title = t; }
std::string window_title() { return title; }
void show_window(bool) {}
bool window_visible() { return false; }
void minimize_window() {}
void set_fullscreen(bool) {}
bool is_fullscreen() { return false; }
PixelView window_surface() { return {}; }
void repaint_from(const PixelView&, const Rect&) {}
void present_window(const Rect*) {}
void invalidate_window() {}
void update_window() {}
int screen_colour_depth() { return 24; }
void set_standard_cursor() {}
void set_picture_cursor(const CursorFrame*, int, int, int) {}
bool save_window_picture(const std::string&, const std::string&, std::string&) { return false; }

// Each menu gets the same handle, 1, because 0 would mean no menu.
MenuHandle menu_create() { return 1; }
void menu_destroy(MenuHandle) {}
void menu_insert_item(MenuHandle, int, const std::string&, int) {}
void menu_insert_popup(MenuHandle, int, const std::string&, MenuHandle) {}
void menu_delete_at(MenuHandle, int) {}
int menu_item_count(MenuHandle) { return 0; }
int menu_command_at(MenuHandle, int) { return 0; }
MenuHandle menu_popup_at(MenuHandle, int) { return 0; }
std::string menu_text_at(MenuHandle, int) { return {}; }
void menu_check(MenuHandle, int, bool) {}
bool menu_is_checked(MenuHandle, int) { return false; }
void set_window_menu(MenuHandle) {}
MenuHandle window_menu() { return 0; }
void set_menu_bar_visible(bool) {}
bool menu_bar_visible() { return true; }
void draw_menu_bar() {}

BoxAnswer message_box(const std::string& t, const std::string& text, BoxButtons buttons, BoxIcon) {
  // A YesNo question is answered Yes, so the caller goes on down that branch; other button sets
  // get Ok. The trace event records the answer given.
  BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
  TraceEvent("msgbox").str("title", t).str("text", text).utf8("answer", answer == BoxAnswer::Yes ? "yes" : "ok");
  return answer;
}
std::optional<std::string> input_text_dialog(const std::string&, const std::string&, const std::string& initial, int) {
  // Acts as if the text were accepted unchanged, so the result is never empty of a value, even
  // when the text itself is "".
  return initial;
}
std::vector<int> slider_dialog(const std::string&, std::vector<Slider> sliders,
                               const std::function<void(int, int)>&) {
  // One value per slider, in the given order: sliders at 30 and 80 return 30 and 80. The callback
  // is not called, as nothing moves.
  std::vector<int> values;
  for (auto& s : sliders) values.push_back(s.value);
  return values;
}
// The index comes back unchecked, even when the list is empty.
std::optional<int> list_dialog(const std::string&, const std::vector<std::string>&, int selected) { return selected; }


bool open_audio_output() { return true; }
void close_audio_output() {}

}  // namespace platform

namespace platform {
void take_dump() {}
void set_time_limit_handler(void (*)()) {}
}  // namespace platform
