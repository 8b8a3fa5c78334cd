// The direct drawing commands: into DisplaySurface and straight onto the window,
// leaving the scene as it is.
#include "engine/commands.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "graphics/direct_drawing.h"
#include "graphics/graphics_hooks.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "graphics/window_drawing.h"

namespace tavorin {

namespace {

// N is taken from the array passed in, so the caller's declaration fixes the operand count: `int
// v[5]` reads five integers with a comma before each but the first.
template <int N>
void read_ints(int (&values)[N]) {
  for (int i = 0; i < N; ++i) {
    if (i > 0) expect_comma();
    values[i] = read_int_expr();
  }
}

void cmd_ofscopy() { copy_window_into(screen.DisplaySurface); }
void cmd_drawclear() { display_fill(0, 0, 0); }

void cmd_drawfill() {
  int rgb[3];
  read_ints(rgb);
  display_fill(rgb[0], rgb[1], rgb[2]);
}

void cmd_drawbg() { display_draw_background(); }

void cmd_drawbg2() {
  int v[5];
  read_ints(v);
  display_draw_background_rotated(v[0], v[1], v[2], v[3], v[4]);
}

// The window's picture becomes the background; a background that has no picture is
// made screen-sized for it.
void cmd_bgcopy() {
  // The window's picture passes through DisplaySurface, since the copy below reads from there;
  // DisplaySurface is therefore overwritten as well.
  cmd_ofscopy();
  Surface& bg = screen.BackgroundSurface;
  // A background of another depth than 24 bits is rebuilt too. An existing 24-bit one keeps its
  // own size.
  if (!bg.has_picture() || bg.dib.bit_count != 24)
    surface_create(bg, ScreenWidth(), ScreenHeight(), 24);
  const Surface& display = screen.DisplaySurface;
  surface_copy(bg, 0, 0, display.dib.width, display.dib.height, display, 0, 0);
  scene.BackgroundName = "*bgcpy";
}

void cmd_drawsp() {
  int v[5];
  read_ints(v);
  // The first operand is the sprite number, and it is checked before the drawing call gets it. The
  // rest are passed on in script order.
  check_sprite_number(v[0]);
  display_draw_sprite(v[0], v[1], v[2], v[3], v[4]);
}

void cmd_drawsp2() {
  int v[8];
  read_ints(v);
  check_sprite_number(v[0]);
  display_draw_sprite_rotated(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], true);
}

// Frame and page text, whatever textmode and the hiding flags say.
void cmd_drawtext() {
  // Both corners are inclusive, hence the - 1: a screen 640 wide ends at column 639.
  InclusiveRect whole{0, 0, ScreenWidth() - 1, ScreenHeight() - 1};
  graphics_hooks.compose_text_window(screen.DisplaySurface, whole);
}

void cmd_draw() {
  platform::invalidate_window();
  platform::update_window();
}

// Operands are the window rectangle (x, y, width, height), then the corner in the button picture,
// then optionally the size to take from there. The result goes straight onto the window picture
// and leaves DisplaySurface alone.
void cmd_blt() {
  int v[6];
  read_ints(v);
  // Without the last two operands the source size equals the destination size, so nothing is
  // scaled. Once a comma follows the sixth operand, both must be given.
  int sw = v[2], sh = v[3];
  skip_blanks();
  if (script_byte() == ',') {
    expect_comma();
    sw = read_int_expr();
    expect_comma();
    sh = read_int_expr();
  }
  Surface* sheet = graphics_hooks.button_picture();
  // Checked only after all operands are read, so the script position is past the command even when
  // there is nothing to draw.
  if (!sheet || !sheet->has_picture()) return;
  // A palette picture is stretched from a 24-bit copy.
  Surface copy;
  if (sheet->dib.bit_count != 24) {
    if (!surface_create(copy, sheet->dib.width, sheet->dib.height, 24)) return;
    surface_copy(copy, 0, 0, sheet->dib.width, sheet->dib.height, *sheet, 0, 0);
    // `sheet` now points at the local copy, which is declared outside this block so that it lives
    // until the stretch is done.
    sheet = &copy;
  }
  stretch_nearest(sheet->view(), v[4], v[5], sw, sh, platform::window_surface(), v[0], v[1], v[2],
                  v[3]);
  platform::present_window(nullptr);
}

}  // namespace

void register_drawing_commands() {
  register_commands({
      {"ofscopy", cmd_ofscopy},
      {"ofscpy", cmd_ofscopy},
      {"drawclear", cmd_drawclear},
      {"drawfill", cmd_drawfill},
      {"drawbg", cmd_drawbg},
      {"drawbg2", cmd_drawbg2},
      {"bgcopy", cmd_bgcopy},
      {"bgcpy", cmd_bgcopy},
      {"drawsp", cmd_drawsp},
      {"drawsp2", cmd_drawsp2},
      {"drawtext", cmd_drawtext},
      {"draw", cmd_draw},
      {"blt", cmd_blt},
  });
}

}  // namespace tavorin
