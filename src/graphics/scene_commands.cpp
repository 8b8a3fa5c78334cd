// The scene commands: each reads its operands, changes the scene, and ends with its
// effect operand where it has one.
#include <optional>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/effects.h"
#include "graphics/graphics_hooks.h"
#include "graphics/image_loader.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Carries out the script's scene commands by reading operands strictly in script order and passing
// them to the scene operations or storing them in the scene state. Most picture commands first
// hide the text window, then change the scene. Those with an effect operand read it last, because
// running it composes the area the changes marked. Sprite commands have no effect operand, and the
// settings commands only store values.
std::optional<int> optional_int() {
  if (script_byte() != ',') return std::nullopt;
  expect_comma();
  return read_int_expr();
}

// `ld`, `cl` and `tal` leave the window up when erasetextwindow 2 asked for it.
void hide_window_unless_standing_kept() {
  if (!graphics_hooks.window_erase_keeps_standing()) graphics_hooks.hide_window_for_change(false);
}

// Gives the index of the standing position, 3 for all of them where the caller allows it, and −1
// for any other word.
int read_position_letter(bool all_allowed) {
  std::string letter = read_word();
  if (letter == "l") return kStandingLeft;
  if (letter == "c") return kStandingCentre;
  if (letter == "r") return kStandingRight;
  if (all_allowed && letter == "a") return 3;
  return -1;
}

// Must come after the scene change: the effect operand composes DirtyRect at once, so a later
// change would miss this effect.
void end_with_effect() {
  expect_comma();
  run_effect_operand();
}

// Accepts three forms: a # colour, the bare words black and white, or a string operand naming an
// image.
void read_background_operand() {
  if (script_byte() == '#') {
    const char* hex = script.ScriptImage.c_str() + script.ScriptPos;
    int rgb = read_color(hex + 1);  // ends the run unless six digits follow
    // Seven characters are the # and its six digits. They are copied before the script position
    // moves past them, and serve as the background's name.
    std::string name(hex, 7);
    script.ScriptPos += 7;
    skip_blanks();
    set_background_colour(name, static_cast<uint32_t>(rgb));
    return;
  }
  if (script_byte() != '"') {
    create_background_surface();
    // Remembered because read_word moves on, and a word that is no colour must be read again from
    // its start.
    int start = script.ScriptPos;
    std::string word = read_word();
    if (word == "black" || word == "white") {
      set_background_colour(word, word == "black" ? 0x000000 : 0xFFFFFF);
      return;
    }
    script.ScriptPos = start;  // any other word is a string operand after all
  }
  set_background_image(read_string_operand());
}

void cmd_bg() {
  graphics_hooks.hide_window_for_change(false);
  read_background_operand();
  end_with_effect();
}

void cmd_ld() {
  hide_window_unless_standing_kept();
  int p = read_position_letter(false);
  expect_comma();
  std::string image = read_string_operand();
  // An unknown letter changes no picture, but the operands are still read and the effect still
  // runs, so the script stays in step.
  if (p >= 0) load_standing(p, image);
  end_with_effect();
}

void cmd_cl() {
  hide_window_unless_standing_kept();
  int p = read_position_letter(true);
  // The value 3 stands for all positions and is no index, so it is handled before the
  // single-position case.
  if (p == 3)
    for (int i = 0; i < 3; ++i) clear_standing(i);
  else if (p >= 0)
    clear_standing(p);
  end_with_effect();
}

void cmd_tal() {
  hide_window_unless_standing_kept();
  int p = read_position_letter(false);
  expect_comma();
  int alpha = read_int_expr();
  if (p >= 0) set_standing_alpha(p, alpha);
  end_with_effect();
}

void cmd_humanorder() {
  scene.HumanOrder = read_string_operand();
  // The order can affect any of the standing images, so the whole screen is marked instead of one
  // picture's area.
  mark_whole_screen_dirty();
  end_with_effect();
}

void read_and_load_sprite(bool visible) {
  graphics_hooks.hide_window_for_change(false);
  int n = read_int_expr();
  expect_comma();
  std::string image = read_string_operand();
  int x = 0, y = 0;
  // A name starting with * takes no coordinates and stays at (0, 0): lsp 5,"*2" is complete, while
  // lsp 5,"a.bmp",10,20 needs both. An empty name still needs them.
  if (image.empty() || image[0] != '*') {
    expect_comma();
    x = read_int_expr();
    expect_comma();
    y = read_int_expr();
  }
  // A missing alpha is passed on as no value, which load_sprite can tell apart from an explicit 0.
  std::optional<int> alpha = optional_int();
  load_sprite(n, image, x, y, alpha, visible);
}

void cmd_lsp() { read_and_load_sprite(true); }
void cmd_lsph() { read_and_load_sprite(false); }

void cmd_csp() {
  graphics_hooks.hide_window_for_change(false);
  clear_sprite(read_int_expr());
}

void cmd_vsp() {
  graphics_hooks.hide_window_for_change(false);
  int n = read_int_expr();
  expect_comma();
  set_sprite_visible(n, read_int_expr());
}

// Shared by msp and amsp, which differ only in the operation passed in. The three numbers are read
// in separate statements, as C++ does not fix the order in which call arguments are evaluated.
void read_sprite_motion(void (*apply)(int, int, int, std::optional<int>)) {
  graphics_hooks.hide_window_for_change(false);
  int n = read_int_expr();
  expect_comma();
  int x = read_int_expr();
  expect_comma();
  int y = read_int_expr();
  apply(n, x, y, optional_int());
}

void cmd_msp() { read_sprite_motion(move_sprite); }
void cmd_amsp() { read_sprite_motion(place_sprite); }

// Leaves the text window up, unlike the commands that load, clear, show or move a sprite.
void cmd_cell() {
  int n = read_int_expr();
  expect_comma();
  set_sprite_cell(n, read_int_expr());
}

void cmd_allsphide() { set_all_sprites_hidden(true); }
void cmd_allspresume() { set_all_sprites_hidden(false); }
void cmd_spreload() { reload_sprite(read_int_expr()); }

void cmd_repaint() {
  // Null composes the whole screen, whatever DirtyRect holds.
  compose_scene(nullptr);
  run_effect(1, 0, "", nullptr);
}

void cmd_humanz() {
  int z = read_int_expr();
  // The limits are the first and last sprite numbers, as there are 1000 slots.
  if (z < 0 || z > 999)
    report_error(platform::sjis("エラー"), platform::sjis("humanz指定が範囲外です。"));
  scene.HumanZ = z;
}

void cmd_humanpos() {
  for (int p = 0; p < 3; ++p) {
    if (p > 0) expect_comma();
    scene.StandingCenterX[p] = read_int_expr();
  }
  // Set once all three centres, left to right, have been read; until then the positions follow the
  // screen size.
  scene.standing_positions_set = true;
}

void cmd_underline() {
  scene.StandingBaseY = read_int_expr();
  scene.standing_base_set = true;
}

// No command here sets this back to false.
void cmd_noteraseman() { scene.KeepStandingOnHide = true; }

void cmd_bgalia() {
  BackgroundAlias& a = scene.BgAlias;
  // An x of −1 turns the background window off, but the other three operands must still follow.
  a.x = read_int_expr();
  expect_comma();
  a.y = read_int_expr();
  expect_comma();
  a.w = read_int_expr();
  expect_comma();
  a.h = read_int_expr();
}

}  // namespace

void register_scene_commands() {
  register_commands({
      {"bg", cmd_bg},
      {"ld", cmd_ld},
      {"cl", cmd_cl},
      {"tal", cmd_tal},
      {"humanorder", cmd_humanorder},
      {"lsp", cmd_lsp},
      {"lsph", cmd_lsph},
      {"csp", cmd_csp},
      {"vsp", cmd_vsp},
      {"msp", cmd_msp},
      {"amsp", cmd_amsp},
      {"cell", cmd_cell},
      {"allsphide", cmd_allsphide},
      {"allspresume", cmd_allspresume},
      {"spreload", cmd_spreload},
      {"repaint", cmd_repaint},
      {"humanz", cmd_humanz},
      {"humanpos", cmd_humanpos},
      {"underline", cmd_underline},
      {"noteraseman", cmd_noteraseman},
      {"bgalia", cmd_bgalia},
  });
}

}  // namespace tavorin
