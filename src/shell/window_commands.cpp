// The window's script commands: caption, mouse cursor, the VERSION texts, full-screen
// query, minimising, and the menu_* commands that run a menu command as if chosen.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "shell/app.h"
#include "shell/cursor_file.h"
#include "shell/main_menu.h"
#include "shell/window_proc.h"

namespace tavorin {

using platform::sjis;

namespace {

// The decoded cursor is kept here so that update_custom_cursor can put it back through
// show_custom_cursor each time the pointer re-enters the screen, without reading the file again.
CursorImage custom_cursor_image;

void cmd_caption() {
  window_state.caption = read_string_operand();
  platform::set_window_title(window_state.caption);
}

// Clearing custom_cursor makes update_custom_cursor return at once, so moving the pointer no
// longer brings the script's picture back.
void use_standard_cursor() {
  window_state.custom_cursor = false;
  window_state.custom_cursor_shown = false;
  platform::set_standard_cursor();
}

// The file itself, or a copy taken out of an archive (removed once it has been read).
std::string read_cursor_bytes(const std::string& name) {
  std::string bytes;
  // A plain file wins over an archived one of the same name. It returns before the removal below,
  // which must only ever reach the extracted copy.
  if (auto plain = find_plain_file(name)) {
    platform::read_whole_file(*plain, bytes);
    return bytes;
  }
  std::string extracted;
  if (!expand_from_archives(name, extracted))
    report_error(sjis("エラー"), sjis("カーソルファイルが見つかりません。"));
  platform::read_whole_file(extracted, bytes);
  platform::remove_file(extracted);
  return bytes;
}

void load_custom_cursor(const std::string& name) {
  std::string bytes = read_cursor_bytes(name);
  // A file that cannot be decoded raises no error here: the standard cursor takes over.
  if (!decode_cursor_file(bytes, custom_cursor_image)) {
    use_standard_cursor();
    return;
  }
  // The picture is shown at once, wherever the pointer is. If that is outside the screen, the next
  // message other than WM_TIMER makes update_custom_cursor switch back to the standard cursor.
  window_state.custom_cursor = true;
  show_custom_cursor();
}

void cmd_mousecursor() {
  skip_blanks();
  // The first letter decides: o or O must begin the bare word off, and anything else is read as a
  // string operand naming the file.
  if (script_byte() == 'o' || script_byte() == 'O') {
    if (read_word() != "off")
      report_error(sjis("エラー"), sjis("mousecursorのパラメータは、offかファイル名です。"));
    use_standard_cursor();
    return;
  }
  load_custom_cursor(read_string_operand());
}

void cmd_versionstr() {
  window_state.version_text = read_string_operand();
  expect_comma();
  window_state.credit_text = read_string_operand();
}

void cmd_isfull() {
  int v = read_num_var_target(sjis("isfullの引数は数字変数です。").c_str());
  num_var(v) = app.full_screen ? 1 : 0;
  apply_int_limits();
}

void cmd_minimizewindow() { platform::minimize_window(); }

// The menu command runs among the messages, as if the player had chosen it.
void run_as_menu(int command) {
  // Fifty rounds with a sleep of 1 ms each let waiting messages be handled before the command is
  // posted.
  for (int i = 0; i < 50; ++i) {
    platform::pump_messages_no_pause();
    platform::sleep_ms(1);
  }
  // Posting sends the command through window_proc and command_received to run_menu_command, the
  // same road as a WM_COMMAND from the menu bar.
  platform::post_message(platform::WM_COMMAND, static_cast<uintptr_t>(command));
  // The second fifty rounds give the posted command time to be carried out before the script's
  // next command runs.
  for (int i = 0; i < 50; ++i) {
    platform::pump_messages_no_pause();
    platform::sleep_ms(1);
  }
}

void cmd_menu_full() { run_as_menu(CMD_FULLSCREEN); }
void cmd_menu_window() { run_as_menu(CMD_WINDOW); }
void cmd_menu_click_page() { run_as_menu(CMD_CLICK_PAGE); }
void cmd_menu_click_def() { run_as_menu(CMD_CLICK_DEFAULT); }
void cmd_menu_automode() { run_as_menu(CMD_AUTOMODE); }
void cmd_menu_dwavvol() { run_as_menu(CMD_VOLUME); }
void cmd_menu_cd_on() { run_as_menu(CMD_CD_ON); }
void cmd_menu_cd_off() { run_as_menu(CMD_CD_OFF); }
void cmd_menu_end() { run_as_menu(CMD_END); }

}  // namespace

void show_custom_cursor() {
  // Each entry only points at the pixels held in custom_cursor_image, so that image must not
  // change before set_picture_cursor returns.
  std::vector<platform::CursorFrame> frames;
  for (const CursorImage::Frame& f : custom_cursor_image.frames)
    frames.push_back({f.width, f.height, f.argb.data(), f.duration_ms});
  platform::set_picture_cursor(frames.data(), static_cast<int>(frames.size()),
                               custom_cursor_image.hotspot_x, custom_cursor_image.hotspot_y);
  // With this flag set, update_custom_cursor leaves the cursor alone until the pointer leaves the
  // screen.
  window_state.custom_cursor_shown = true;
}

// The caption, the custom cursor and the font list are not reset here.
void window_pass_defaults() {
  window_state.menu_customised = false;
  window_state.version_text.clear();
  window_state.credit_text.clear();
}

void register_window_commands() {
  register_custom_menu_commands();
  register_define_end_commands();
  register_commands({
      {"caption", cmd_caption},
      {"mousecursor", cmd_mousecursor},
      {"versionstr", cmd_versionstr},
      {"isfull", cmd_isfull},
      {"minimizewindow", cmd_minimizewindow},
      {"menu_full", cmd_menu_full},
      {"menu_window", cmd_menu_window},
      {"menu_click_page", cmd_menu_click_page},
      {"menu_click_def", cmd_menu_click_def},
      {"menu_automode", cmd_menu_automode},
      {"menu_dwavvol", cmd_menu_dwavvol},
      {"menu_cd_on", cmd_menu_cd_on},
      {"menu_cd_off", cmd_menu_cd_off},
      {"menu_end", cmd_menu_end},
  });
}

}  // namespace tavorin
