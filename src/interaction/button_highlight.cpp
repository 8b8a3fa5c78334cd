// The highlight of a button, for each kind, and the buttons as a wait first shows them.
#include <algorithm>

#include "engine/program.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "interaction/buttons.h"
#include "interaction/choices.h"
#include "platform/platform.h"
#include "text/layout.h"

namespace tavorin {

namespace {

// Draws buttons in their highlighted or resting look, by a different route for each kind. Image
// buttons are copied onto DisplaySurface and repainted at once, and text buttons are redrawn in
// another colour. Sprite buttons only change their cell and mark the sprite dirty, so they appear
// when the marked changes are next shown. show_buttons_at_rest does this itself, setting the
// sprites first, showing them, and drawing the texts last.
void present(int x, int y, int w, int h) {
  Surface& display = screen.DisplaySurface;
  // Cut to the screen and to the picture, so a button partly or wholly outside asks for no pixels
  // that do not exist.
  platform::Rect r{std::max(0, x), std::max(0, y),
                   std::min({x + w, ScreenWidth(), display.dib.width}),
                   std::min({y + h, ScreenHeight(), display.dib.height})};
  if (r.right > r.left && r.bottom > r.top) platform::repaint_from(display.view(), r);
}

// The sheet's highlight goes straight onto the screen; the scene below it comes back.
void highlight_image(const ButtonEntry& e, bool on) {
  Surface& display = screen.DisplaySurface;
  if (!display.has_picture()) return;
  if (on)
    surface_copy(display, e.x, e.y, e.w, e.h, buttons.button_sheet, e.src_x, e.src_y);
  else
    surface_copy(display, e.x, e.y, e.w, e.h, screen.SceneSurface, e.x, e.y);
  present(e.x, e.y, e.w, e.h);
}

void show_sprite_cell(int n, int cell) {
  SpriteSlot& sprite = scene.Sprites[n];
  if (sprite.name.empty()) return;
  sprite.surface.cell = cell;
  // Showing any cell, the resting one too, also makes a hidden sprite visible.
  sprite.visible = 1;
  mark_sprite_dirty(n);
}

void highlight_extended(const ButtonEntry& e, bool on) {
  const SpriteSlot& sprite = scene.Sprites[e.target];
  // A sprite with a single cell stays on cell 0 even when highlighted.
  if (!sprite.name.empty()) show_sprite_cell(e.target, on && sprite.surface.cell_count > 1 ? 1 : 0);
  // The default string comes first so that the button's own string has the last word; when the
  // highlight goes off, the default alone remains.
  apply_extended_button_string(buttons.exbtn_default);
  if (on) apply_extended_button_string(e.ex_text);
}

void draw_text_button(const ButtonEntry& e, int colour) {
  const std::vector<std::string>& texts = choices.CustomChoiceTexts;
  if (e.target < 0 || e.target >= static_cast<int>(texts.size())) return;
  int column = -e.x, line = -e.y;
  draw_text_line(texts[e.target], column, line, colour);
}

}  // namespace

// The index is used unchecked, so it must be a valid place in ButtonTable.
void set_button_highlight(int index, bool on) {
  const ButtonEntry& e = buttons.ButtonTable[index];
  switch (e.kind) {
    case ButtonKind::Image:
      highlight_image(e, on);
      break;
    case ButtonKind::Sprite:
      show_sprite_cell(e.target, on ? 1 : 0);
      break;
    case ButtonKind::ExtendedSprite:
      highlight_extended(e, on);
      break;
    case ButtonKind::Text:
      draw_text_button(e, on ? choices.choice_color_on : choices.choice_color_off);
      break;
  }
}

bool show_buttons_at_rest() {
  bool extended = false, text = false;
  for (const ButtonEntry& e : buttons.ButtonTable) {
    if (e.kind == ButtonKind::Sprite || e.kind == ButtonKind::ExtendedSprite)
      show_sprite_cell(e.target, 0);
    // Collected here so that the default string is applied once after the loop, however many
    // extended buttons there are.
    extended |= e.kind == ButtonKind::ExtendedSprite;
  }
  if (extended) apply_extended_button_string(buttons.exbtn_default);
  show_marked_changes();
  for (const ButtonEntry& e : buttons.ButtonTable)
    if (e.kind == ButtonKind::Text) {
      draw_text_button(e, choices.choice_color_off);
      text = true;
    }
  return text;
}

void show_marked_changes() {
  const InclusiveRect& d = screen.DirtyRect;
  // An empty dirty rectangle means nothing was marked, so no effect is run.
  if (d.left == 0 && d.top == 0 && d.right == 0 && d.bottom == 0) return;
  show_change_with_effect(1, 0, std::string());
}

}  // namespace tavorin
