// The button table: appending, and which entry the pointer is over.
#include "engine/errors.h"
#include "engine/program.h"
#include "graphics/scene.h"
#include "interaction/buttons.h"
#include "platform/text_encoding.h"

namespace tavorin {

// Holds the one `buttons` object that the button waits and commands share, and answers which entry
// lies under a point and where the pointer should go on one. append_button fills the table; the
// other functions name an entry by its index there, so an index means nothing after a reset. The
// hit test reads the mask and transbtn settings at the time of the call, and for sprites under
// transbtn the scene's present slot, so its answer can change while the table does not.
ButtonSettings buttons;

namespace {

bool is_sprite_kind(const ButtonEntry& e) {
  return e.kind == ButtonKind::Sprite || e.kind == ButtonKind::ExtendedSprite;
}

bool contains(const ButtonEntry& e, int x, int y) {
  return e.x <= x && x <= e.x2 && e.y <= y && y <= e.y2;
}

// Under transbtn the sprite as it stands now decides: where it is, and its cell.
bool sprite_opaque_at(const ButtonEntry& e, int x, int y) {
  const SpriteSlot& sprite = scene.Sprites[e.target];
  return !sprite.name.empty() &&
         !cell_pixel_transparent(sprite.surface, x - sprite.x, y - sprite.y);
}

}  // namespace

void reset_button_table() {
  ButtonSettings kept;
  kept.no_window_erase = buttons.no_window_erase;
  kept.btn_time_voice = buttons.btn_time_voice;
  kept.button_sheet = std::move(buttons.button_sheet);
  kept.button_sheet_image = std::move(buttons.button_sheet_image);
  buttons = std::move(kept);
}

void buttons_pass_defaults() { buttons = ButtonSettings{}; }

void append_button(const ButtonEntry& entry) {
  buttons.ButtonTable.push_back(entry);
  // The entry is stored before the check: the 511th append passes, the 512th reports the error.
  if (buttons.ButtonTable.size() >= kButtonTableRoom)
    report_error(
        platform::sjis("エラー"),
        platform::sjis("ボタン定義がオーバーフローしました。btndef命令は適切に使われていますか？"));
}

int hovered_button(int x, int y) {
  const std::vector<ButtonEntry>& table = buttons.ButtonTable;
  // Walks from the newest entry down, so a later button covers an earlier one; a transparent
  // sprite pixel lets the search go on to the entry beneath.
  for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
    const ButtonEntry& e = table[i];
    if (e.value <= buttons.mask_value || !contains(e, x, y)) continue;
    if (buttons.transparent_hit && is_sprite_kind(e) && !sprite_opaque_at(e, x, y)) continue;
    return i;
  }
  return -1;
}

bool button_reachable(int index) {
  const ButtonEntry& e = buttons.ButtonTable[index];
  // Stricter than the hit test: a button whose corner is at x = 0 can be hovered but not reached
  // by key.
  return e.value > buttons.mask_value && e.x > 0 && e.y > 0 && e.x <= e.x2 && e.y <= e.y2 &&
         e.x < ScreenWidth() && e.y < ScreenHeight();
}

void button_target_point(int index, int& x, int& y) {
  const ButtonEntry& e = buttons.ButtonTable[index];
  // The corner also stands when no pixel of the cell is opaque.
  x = e.x;
  y = e.y;
  if (!buttons.transparent_hit || !is_sprite_kind(e)) return;
  const SpriteSlot& sprite = scene.Sprites[e.target];
  const Surface& s = sprite.surface;
  for (int j = 0; j < s.dib.height; ++j)
    for (int i = 0; i < cell_width(s); ++i)
      if (!cell_pixel_transparent(s, i, j)) {
        x = sprite.x + i;
        y = sprite.y + j;
        return;
      }
}

}  // namespace tavorin
