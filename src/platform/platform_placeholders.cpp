// Placeholders that let the program link before the backends are built.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace platform {

namespace {
uint32_t virtual_clock = 0;
WindowProc window_proc = nullptr;
std::string game_dir, temp_dir;
std::string title;
}  // namespace

bool start_backend(BackendKind, const HeadlessOptions&, std::string&) { return true; }
void stop_backend() {}
BackendKind backend_kind() { return BackendKind::Headless; }
bool is_headless() { return true; }
void init_for_tests() { virtual_clock = 0; }

uint32_t now_ms() { return virtual_clock; }
void sleep_ms(uint32_t ms) { virtual_clock += ms; }

void set_window_proc(WindowProc proc) { window_proc = proc; }
bool peek_message(Message&, bool, uint32_t, uint32_t) { return false; }
void post_message(uint32_t, uintptr_t, intptr_t) {}
void discard_messages(uint32_t) {}
void dispatch_message(const Message& m) {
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
  BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
  TraceEvent("msgbox").str("title", t).str("text", text).utf8("answer", answer == BoxAnswer::Yes ? "yes" : "ok");
  return answer;
}
std::optional<std::string> input_text_dialog(const std::string&, const std::string&, const std::string& initial, int) {
  return initial;
}
std::vector<int> slider_dialog(const std::string&, std::vector<Slider> sliders,
                               const std::function<void(int, int)>&) {
  std::vector<int> values;
  for (auto& s : sliders) values.push_back(s.value);
  return values;
}
std::optional<int> list_dialog(const std::string&, const std::vector<std::string>&, int selected) { return selected; }


bool open_audio_output() { return true; }
void close_audio_output() {}

bool enter_game_folder(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::current_path(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  game_dir = std::filesystem::current_path().string();
  return true;
}
const std::string& game_folder() { return game_dir; }
std::optional<std::string> resolve_path(std::string_view name) {
  std::string n(name);
  for (auto& c : n)
    if (c == '\\') c = '/';
  if (std::filesystem::exists(n)) return n;
  return std::nullopt;
}
bool file_exists(std::string_view name) { return resolve_path(name).has_value(); }
bool is_inside_game_folder(std::string_view) { return true; }
std::string path_for_writing(std::string_view name) { return std::string(name); }
bool read_whole_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
bool write_file_atomic(const std::string& path, std::string_view data) {
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}
bool make_temp_folder(std::string&) {
  temp_dir = "/tmp/";
  return true;
}
void remove_temp_folder() {}
const std::string& temp_folder() { return temp_dir; }

void* open_library(const std::string&) { return nullptr; }
void* library_symbol(void*, const char*) { return nullptr; }
void close_library(void*) {}
std::vector<std::string> split_command_line(const std::string& line) { return {line}; }
int start_program(const std::vector<std::string>&) { return -1; }
bool program_running(int) { return false; }
int program_reply(int) { return 0; }
bool open_document(const std::string&) { return false; }
std::string read_registry_value(const std::string&, const std::string&) { return {}; }
std::string read_ini_value(const std::string&, const std::string&, const std::string&) { return {}; }
bool acquire_instance_lock(const std::string&) { return true; }
void release_instance_lock() {}

}  // namespace platform

namespace platform {
void take_dump() {}
void set_time_limit_handler(void (*)()) {}
}  // namespace platform
