// The script commands of the buttons: defining them, their settings, the waits, and the
// extended-button string of `spstr`.
#include "engine/commands.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "interaction/buttons.h"
#include "interaction/interaction_commands.h"
#include "interaction/wait_trace.h"
#include "platform/text_encoding.h"
#include "text/printer.h"

namespace tavorin {

using platform::sjis;

namespace {

// Reads the operands of the button commands from the script and keeps the outcome in the shared
// `buttons` state, which the waits then work from. The btn, spbtn and exbtn families build table
// entries, and the short commands set a single option each. The wait commands find their number
// variable first, run the wait between two trace calls, store the result and then apply the
// integer limits. Operands are read strictly in script order, because each read moves the script
// position on. The commands become known to the script through register_button_commands.
void release_button_sheet() {
  surface_free(buttons.button_sheet);
  buttons.button_sheet_image.clear();
}

// The sheet is reset with the rest: `clear` and the empty string leave none. A sheet
// loaded from the same image string as before is kept, as every image load keeps it.
void cmd_btndef() {
  // Comes before the operand is looked at, so every form of the command resets the table, `clear`
  // included.
  reset_button_table();
  skip_blanks();
  // A quote or a dollar sign begins a string operand; only otherwise can the bare word `clear`
  // stand here.
  if (script_byte() != '"' && script_byte() != '$') {
    int start = script.ScriptPos;
    if (read_word() == "clear") {
      release_button_sheet();
      return;
    }
    // read_word has moved on, so any other word is given back for read_string_operand to read from
    // its start.
    script.ScriptPos = start;
  }
  std::string image = read_string_operand();
  if (image.empty()) {
    release_button_sheet();
    return;
  }
  buttons.button_sheet_image = image;
  load_image(buttons.button_sheet, image);
}

void cmd_btn() {
  ButtonEntry e;
  // The array order is the operand order in the script; changing it changes what each number
  // means.
  int* fields[] = {&e.value, &e.x, &e.y, &e.w, &e.h, &e.src_x, &e.src_y};
  for (int k = 0; k < 7; ++k) {
    if (k) expect_comma();
    *fields[k] = read_int_expr();
  }
  // The far corner is inclusive: x = 10 and w = 20 give x2 = 29.
  e.x2 = e.x + e.w - 1;
  e.y2 = e.y + e.h - 1;
  append_button(e);
}

// The entry of a sprite button over sprite n as it stands now; false when the sprite is
// not loaded or has fewer cells than `min_cells`.
bool sprite_button(int n, int value, int min_cells, ButtonKind kind, ButtonEntry& e) {
  // Must stay ahead of the lookup, as n comes straight from the script.
  check_sprite_number(n);
  const SpriteSlot& sprite = scene.Sprites[n];
  // On failure the entry is untouched and the callers add no button, so the command quietly does
  // nothing.
  if (sprite.name.empty() || sprite.surface.cell_count < min_cells) return false;
  e.kind = kind;
  e.target = n;
  e.value = value;
  e.x = sprite.x;
  e.y = sprite.y;
  // The width of one cell, not of the whole picture, so that a sprite with several cells gets a
  // button the size of what is seen.
  e.w = cell_width(sprite.surface);
  e.h = sprite.surface.dib.height;
  e.x2 = e.x + e.w - 1;
  e.y2 = e.y + e.h - 1;
  return true;
}

// Both operands are read before the sprite is checked, so the script position ends up behind them
// even when no button comes of it.
void define_sprite_button(int min_cells, bool replace) {
  int n = read_int_expr();
  expect_comma();
  int value = read_int_expr();
  ButtonEntry e;
  if (!sprite_button(n, value, min_cells, ButtonKind::Sprite, e)) return;
  // Only the first entry with this value is overwritten, and it keeps its place in the table. When
  // there is none, the button is appended like any other.
  if (replace)
    for (ButtonEntry& old : buttons.ButtonTable)
      if (old.value == value) {
        old = e;
        return;
      }
  append_button(e);
}

// The first argument is the least number of cells: the cellcheck forms ask for 2, so that there is
// a second cell to show as the highlight.
void cmd_spbtn() { define_sprite_button(1, false); }
void cmd_cellcheckspbtn() { define_sprite_button(2, false); }
void cmd_spbtn2() { define_sprite_button(1, true); }

void define_extended_button(int min_cells) {
  int n = read_int_expr();
  expect_comma();
  int value = read_int_expr();
  expect_comma();
  // Read before the sprite check for the same reason as the numbers: a skipped button must still
  // use up its text.
  std::string text = read_string_operand();
  ButtonEntry e;
  if (!sprite_button(n, value, min_cells, ButtonKind::ExtendedSprite, e)) return;
  e.ex_text = text;
  append_button(e);
}

void cmd_exbtn() { define_extended_button(1); }
void cmd_cellcheckexbtn() { define_extended_button(2); }
void cmd_exbtn_d() { buttons.exbtn_default = read_string_operand(); }
void cmd_spstr() { apply_extended_button_string(read_string_operand()); }

// Every entry with the value is moved, not erased, so the indices of the others stay valid and
// btncancel still counts it. Only x changes; w and x2 keep their values.
void cmd_delbtn() {
  int value = read_int_expr();
  for (ButtonEntry& e : buttons.ButtonTable)
    if (e.value == value) e.x = 999;
}

// More than there are, or a negative number, removes what there is, or nothing.
void cmd_btncancel() {
  long long n = read_int_expr();
  long long count = static_cast<long long>(buttons.ButtonTable.size());
  // Removes from the end, the newest first. With 5 entries, n = 2 leaves 3, n = 9 leaves none and
  // n = -1 leaves all 5.
  buttons.ButtonTable.resize(static_cast<size_t>(count - std::clamp(n, 0LL, count)));
}

void cmd_maskbtn() { buttons.mask_value = read_int_expr(); }

void cmd_getmouseover() {
  buttons.hover_lo = read_int_expr();
  expect_comma();
  buttons.hover_hi = read_int_expr();
}

void cmd_btnarea() { buttons.btn_area = read_int_expr(); }
void cmd_btndown() { buttons.btn_down = read_int_expr() != 0; }
void cmd_transbtn() { buttons.transparent_hit = true; }
void cmd_btnnowindowerase() { buttons.no_window_erase = true; }

// Both commands share one time limit, so the later one replaces the time and the voice flag of the
// earlier.
void set_time(bool voice) {
  buttons.btn_time = read_int_expr();
  buttons.btn_time_voice = voice;
}
void cmd_btntime() { set_time(false); }
void cmd_btntime2() { set_time(true); }

void cmd_getbtntimer() {
  int v = read_num_var_target(sjis("getbtntimerの第一引数は数字変数です。").c_str());
  num_var(v) = buttons.btn_timer_result;
  apply_int_limits();
}

void cmd_escoutcursor() {
  buttons.esc_out_x = read_int_expr();
  expect_comma();
  buttons.esc_out_y = read_int_expr();
  // The point is used only while this flag is set, so any coordinates, zero included, can be
  // given.
  buttons.esc_out = true;
}

// This command and the ones below it that take no operand only switch their option on; none of
// them can switch it off again.
void cmd_spclclk() { buttons.spclclk = true; }
void cmd_getpageup() { buttons.getpageup = true; }
void cmd_getpage() { buttons.getpage = true; }
void cmd_getinsert() { buttons.getinsert = true; }
void cmd_getzxc() { buttons.getzxc = true; }
void cmd_getcursor() { buttons.getcursor = true; }
void cmd_getfunction() { buttons.getfunction = true; }
void cmd_gettab() { buttons.gettab = true; }
void cmd_getenter() { buttons.getenter = true; }
void cmd_getskipoff() { buttons.getskipoff = true; }

int traced_button_wait(ButtonWaitMode mode) {
  trace_wait_start("button");
  int result = button_wait(mode);
  trace_wait_end("button", result);
  return result;
}

void wait_into_variable(const char* message, ButtonWaitMode mode) {
  // The target is settled before the wait starts, so an operand that is not a number variable is
  // met before the player is kept waiting.
  int v = read_num_var_target(sjis(message).c_str());
  num_var(v) = traced_button_wait(mode);
  apply_int_limits();
}

void cmd_btnwait() {
  int v = read_num_var_target(sjis("btnwaitの第一引数は数字変数です。").c_str());
  int result = traced_button_wait(ButtonWaitMode::Normal);
  num_var(v) = result;
  apply_int_limits();
  // A result of zero or less, such as a key code, keeps the sheet and the table for another wait.
  // A positive one uses them up; btnwait2 leaves both in place whatever the result.
  if (result <= 0) return;
  surface_free(buttons.button_sheet);
  buttons.ButtonTable.clear();
}

void cmd_btnwait2() {
  wait_into_variable("btnwaitの第一引数は数字変数です。", ButtonWaitMode::Normal);
}
void cmd_textbtnwait() {
  wait_into_variable("textbtnwaitの第一引数は数字変数です。", ButtonWaitMode::Text);
}
void cmd_selectbtnwait() {
  wait_into_variable("textbtnwaitの第一引数は数字変数です。", ButtonWaitMode::Choice);
}

void cmd_tbtnwait() {
  int v = read_num_var_target(sjis("tbtnwaitの第一引数は数字変数です。").c_str());
  trace_wait_start("button");
  int result = text_link_wait();
  trace_wait_end("button", result);
  // The links serve one wait only: the count is cleared whatever the result was.
  printer.link_count = 0;
  num_var(v) = result;
  apply_int_limits();
}

}  // namespace

void register_button_commands() {
  // Two handlers have a second word: existspbtn runs cmd_spbtn and btntimer runs cmd_btntime.
  register_commands({
      {"btndef", cmd_btndef},
      {"btn", cmd_btn},
      {"spbtn", cmd_spbtn},
      {"existspbtn", cmd_spbtn},
      {"cellcheckspbtn", cmd_cellcheckspbtn},
      {"spbtn2", cmd_spbtn2},
      {"exbtn", cmd_exbtn},
      {"cellcheckexbtn", cmd_cellcheckexbtn},
      {"exbtn_d", cmd_exbtn_d},
      {"spstr", cmd_spstr},
      {"delbtn", cmd_delbtn},
      {"btncancel", cmd_btncancel},
      {"maskbtn", cmd_maskbtn},
      {"getmouseover", cmd_getmouseover},
      {"btnarea", cmd_btnarea},
      {"btndown", cmd_btndown},
      {"transbtn", cmd_transbtn},
      {"btnnowindowerase", cmd_btnnowindowerase},
      {"btntime", cmd_btntime},
      {"btntimer", cmd_btntime},
      {"btntime2", cmd_btntime2},
      {"getbtntimer", cmd_getbtntimer},
      {"escoutcursor", cmd_escoutcursor},
      {"spclclk", cmd_spclclk},
      {"getpageup", cmd_getpageup},
      {"getpage", cmd_getpage},
      {"getinsert", cmd_getinsert},
      {"getzxc", cmd_getzxc},
      {"getcursor", cmd_getcursor},
      {"getfunction", cmd_getfunction},
      {"gettab", cmd_gettab},
      {"getenter", cmd_getenter},
      {"getskipoff", cmd_getskipoff},
      {"btnwait", cmd_btnwait},
      {"btnwait2", cmd_btnwait2},
      {"textbtnwait", cmd_textbtnwait},
      {"selectbtnwait", cmd_selectbtnwait},
      {"tbtnwait", cmd_tbtnwait},
  });
}

}  // namespace tavorin
