// The script commands of the waits, clicks, timers, traps, skip and auto mode.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/menu_command_ids.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/scene.h"
#include "interaction/input.h"
#include "interaction/interaction_commands.h"
#include "interaction/system_menu.h"
#include "interaction/timed_waits.h"
#include "interaction/traps.h"
#include "interaction/wait_trace.h"
#include "platform/platform.h"

namespace tavorin {

using platform::sjis;

namespace {

// Handlers for the script commands that wait for the player, read the mouse and clock, or change
// how later waits behave. A handler first reads its operands in script order, then either runs a
// wait or stores a setting in the shared `input` state, which the waits, the message pump and the
// system menu read. Commands that return a value read the number of their target variable first
// and write to it last. register_input_commands ties script names to handlers and has to run
// before a script can use them.
constexpr int kRightClickIgnored = -2;
constexpr int kSpriteCount = 1000;

// What follows `click`, `lrclick` and `clickpos`: a reset asked for from the menu,
// and the end of any text abort.
void after_plain_click() {
  // The menu's reset just stops the media and sets this flag, so the run state is reset here, once
  // the click wait has returned.
  if (interp.menu_reset_requested) program_hooks.reset_run_state();
  menu_flags.abort_text = false;
}

// Mode -2 makes system_menu turn a right click away, so no menu opens during this wait; the
// script's own mode comes back afterwards. A click_kind of 0 tells it apart from the waits after a
// text, which use 1 and 2.
void plain_click_wait() {
  int kept_mode = menu_flags.rclick_mode;
  menu_flags.rclick_mode = kRightClickIgnored;
  input.click_kind = 0;
  click_wait();
  menu_flags.rclick_mode = kept_mode;
}

void cmd_click() {
  plain_click_wait();
  after_plain_click();
}

// The click flags count only in a pass that handled a message, and left is tested before right, so
// left wins if both are set. The returned word goes into the wait trace.
const char* until_either_button() {
  for (;;) {
    if (program.reset_requested) return "reset";
    bool handled = platform::pump_messages_no_pause() != 0;
    if (handled && input.left_click) return "left";
    if (handled && input.right_click) return "right";
    animate_pictures();
    platform::sleep_ms(1);
  }
}

const char* wait_for_either_button() {
  // A click left over from before would otherwise end the wait in its first pass.
  input.left_click = false;
  input.right_click = false;
  if (!platform::window_exists()) return "no window";
  platform::player_wait_begins(platform::PlayerWait::Plain);
  const char* result = until_either_button();
  platform::player_wait_ends();
  return result;
}

void cmd_lrclick() {
  trace_wait_start("plain");
  const char* result = wait_for_either_button();
  // A right click gives 0, and so does a missing window, because both flags were cleared before
  // the wait.
  input.return_value = input.left_click ? 1 : 0;
  input.left_click = false;
  input.right_click = false;
  trace_wait_end("plain", result);
  after_plain_click();
}

// The targets are variable numbers, so they can be read before the wait and filled after it. The
// position is the one the handled messages left in `input`, not a fresh query as in getmousepos.
void cmd_clickpos() {
  int x = read_num_var_target(sjis("clickposの第一引数は数字変数です。").c_str());
  expect_comma();
  int y = read_num_var_target(sjis("clickposの第ニ引数は数字変数です。").c_str());
  plain_click_wait();
  num_var(x) = input.mouse_x;
  num_var(y) = input.mouse_y;
  apply_int_limits();
  after_plain_click();
}

void cmd_getmousepos() {
  int x = read_num_var_target(sjis("getmouseposの第一引数は数字変数です。").c_str());
  expect_comma();
  int y = read_num_var_target(sjis("getmouseposの第ニ引数は数字変数です。").c_str());
  int px = 0, py = 0;
  platform::get_pointer(px, py);
  num_var(x) = px;
  num_var(y) = py;
}

void cmd_movemousecursor() {
  int x = read_int_expr();
  expect_comma();
  int y = read_int_expr();
  platform::warp_pointer(x, y);
}

void cmd_isdown() {
  int v = read_num_var_target(sjis("isdownの引数は数字変数です。").c_str());
  num_var(v) = platform::key_down(platform::VK_LBUTTON) ? 1 : 0;
}

void cmd_wait() { timed_wait(read_int_expr(), false); }
void cmd_delay() { timed_wait(read_int_expr(), true); }

void cmd_spwait() {
  int n = read_int_expr();
  // 0 to 999 pass, while -1 and 1000 are reported, because wait_for_sprite_animation indexes
  // scene.Sprites with n unchecked.
  if (n < 0 || n >= kSpriteCount)
    report_error(
        sjis("エラー"),
        format_message(sjis("定義されていないスプライト%dを使おうとしました。").c_str(), n));
  wait_for_sprite_animation(n);
}

// gettimer counts from this moment: a base of 5000 read at 5250 gives 250.
void cmd_resettimer() { input.timer_base = platform::now_ms(); }
void cmd_waittimer() { wait_for_timer(read_int_expr()); }

void cmd_gettimer() {
  int v = read_num_var_target(sjis("gettimerの引数は数字変数です。").c_str());
  num_var(v) = platform::elapsed_ms(input.timer_base);
  apply_int_limits();
}

// The four click traps share one operand reader and differ just in the two numbers they pass.
void cmd_trap() { read_click_trap_operand(0, 0); }
void cmd_lr_trap() { read_click_trap_operand(1, -1); }
void cmd_trap2() { read_click_trap_operand(-1, 1); }
void cmd_lr_trap2() { read_click_trap_operand(1, 1); }
void cmd_timertrap() { read_timer_trap_operand(); }

// 0 switches automatic clicks off and posts nothing; another value switches them on. The posted
// command takes effect when a later pass of the message pump handles it, not here.
void cmd_autoclick() {
  int ms = read_int_expr();
  input.autoclick_ms = ms;
  if (ms == 0) {
    input.autoclick_on = false;
    return;
  }
  input.autoclick_on = true;
  platform::post_message(platform::WM_COMMAND, CMD_CLICK_DEFAULT);
}

// This permits auto mode without starting it; automode_on is a separate flag.
void cmd_automode() { input.automode_allowed = true; }

void cmd_isskip() {
  int n = read_num_var_target(sjis("isskipの引数は数字変数です。").c_str());
  // Auto mode is tested first, so 2 is the answer even when skip mode is on as well.
  num_var(n) = input.automode_on ? 2 : input.skip_mode ? 1 : 0;
}

void cmd_skipoff() {
  input.skip_mode = false;
  input.automode_on = false;
}
void cmd_automode_time() { input.automode_time = read_int_expr(); }

// The operands come as minimum, time, maximum; the middle one shares its field with automode_time,
// so the later command wins.
void cmd_automode_time2() {
  input.automode_min = read_int_expr();
  expect_comma();
  input.automode_time = read_int_expr();
  expect_comma();
  input.automode_max = read_int_expr();
}

void cmd_clickvoice() {
  input.click_voice[0] = read_string_operand();
  expect_comma();
  input.click_voice[1] = read_string_operand();
}

// Cursor 0 is shown at a wait within the page and 1 at a page end. For a relative cursor x and y
// are added to the text position: (10, 0) after a text at (200, 300) gives (210, 300).
void set_cursor(bool relative) {
  int n = read_int_expr();
  if (n != 0 && n != 1)
    report_error(sjis("エラー"), sjis("カーソルは０（通常）と１（クリック消去用）です。"));
  expect_comma();
  std::string image = read_string_operand();
  expect_comma();
  int x = read_int_expr();
  expect_comma();
  int y = read_int_expr();
  load_click_cursor(n, image, relative, x, y);
}

void cmd_setcursor() { set_cursor(true); }
void cmd_abssetcursor() { set_cursor(false); }
// From here on skip_key_down wants Alt held together with Ctrl. No command here undoes this or the
// two switches below; interaction_pass_defaults does, by replacing `input`.
void cmd_ctrlalt() { input.ctrl_alt_skip = true; }
void cmd_usewheel() { input.use_wheel = true; }
void cmd_useescspc() { input.use_esc_space = true; }

}  // namespace

void register_input_commands() {
  register_commands({
      {"click", cmd_click},
      {"lrclick", cmd_lrclick},
      {"clickpos", cmd_clickpos},
      {"getmousepos", cmd_getmousepos},
      {"movemousecursor", cmd_movemousecursor},
      {"isdown", cmd_isdown},
      {"wait", cmd_wait},
      {"delay", cmd_delay},
      {"spwait", cmd_spwait},
      {"resettimer", cmd_resettimer},
      {"waittimer", cmd_waittimer},
      {"gettimer", cmd_gettimer},
      {"trap", cmd_trap},
      {"lr_trap", cmd_lr_trap},
      {"trap2", cmd_trap2},
      {"lr_trap2", cmd_lr_trap2},
      {"timertrap", cmd_timertrap},
      {"isskip", cmd_isskip},
      {"skipoff", cmd_skipoff},
      {"autoclick", cmd_autoclick},
      {"automode", cmd_automode},
      {"automode_time", cmd_automode_time},
      {"automode_time2", cmd_automode_time2},
      {"clickvoice", cmd_clickvoice},
      {"setcursor", cmd_setcursor},
      {"abssetcursor", cmd_abssetcursor},
      {"ctrlalt", cmd_ctrlalt},
      {"usewheel", cmd_usewheel},
      {"useescspc", cmd_useescspc},
  });
}

}  // namespace tavorin
