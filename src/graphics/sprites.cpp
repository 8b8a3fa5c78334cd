// The 1000 numbered sprites.
#include <algorithm>

#include "engine/errors.h"
#include "graphics/graphics_hooks.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Loads, moves, shows and clears the numbered sprites, and marks the areas that must be composed
// again. A slot with an empty name is unused, and a name starting with '*' stands for a layer.
// Operations that change a sprite's place or picture mark it before and after the change, so that
// the old image is erased and the new one drawn.
bool is_layer_name(const std::string& name) { return !name.empty() && name[0] == '*'; }

// A layer sprite is drawn by its plug-in anywhere, so it marks the whole screen.
void mark_shown_sprite(int n) {
  const SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty() || !s.visible) return;
  if (is_layer_name(s.name))
    mark_whole_screen_dirty();
  else
    mark_sprite_dirty(n);
}

void mark_if_visible(int n) {
  if (scene.Sprites[n].visible) mark_sprite_dirty(n);
}

void clear_one(int n) {
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty()) return;
  // Marked before the surface is freed, because the area is computed from the picture's size.
  mark_if_visible(n);
  s.name.clear();
  surface_free(s.surface);
}

// Moving or placing an undefined sprite is an error, whereas showing it, setting its cell or
// reloading it is silently ignored.
SpriteSlot& existing_sprite(int n) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty())
    report_error(
        platform::sjis("エラー"),
        format_message(platform::sjis("定義されていないスプライト%dを使おうとしました。").c_str(),
                       n));
  return s;
}

}  // namespace

void check_sprite_number(int n) {
  if (n < 0 || n >= kSpriteCount)
    report_error(
        platform::sjis("エラー"),
        format_message(platform::sjis("定義されていないスプライト%dを使おうとしました。").c_str(),
                       n));
}

void load_sprite(int n, const std::string& image, int x, int y, std::optional<int> alpha,
                 bool visible) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  mark_shown_sprite(n);
  // A layer sprite ignores the given x and y, and the slot keeps its earlier position.
  if (!is_layer_name(image)) {
    s.x = x;
    s.y = y;
  }
  s.name = image;
  load_image(s.surface, image);
  s.visible = visible;
  if (alpha) s.surface.opacity = *alpha;  // kept as given; blending clamps it
  // Marked again only after loading, since the new picture may differ in size.
  if (visible) mark_shown_sprite(n);
}

void clear_sprite(int n) {
  if (n != -1) {
    check_sprite_number(n);
    clear_one(n);
    return;
  }
  // Unused slots are moved to (-1000, -1000) too, although clear_one returns early for them.
  for (int i = 0; i < kSpriteCount; ++i) {
    clear_one(i);
    scene.Sprites[i].x = scene.Sprites[i].y = -1000;
  }
}

void set_sprite_visible(int n, int flag) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty()) return;
  bool changed = s.visible != flag;
  s.visible = flag;
  // Marked whatever the new flag is: a sprite just hidden still has to be erased from the screen.
  if (changed) mark_sprite_dirty(n);
}

void move_sprite(int n, int dx, int dy, std::optional<int> dalpha) {
  SpriteSlot& s = existing_sprite(n);
  mark_if_visible(n);
  s.x += dx;
  s.y += dy;
  mark_if_visible(n);
  if (dalpha) {
    // An opacity of -1 counts as 255 here, so a change of -55 gives 200 rather than a value
    // clamped to 0.
    int opacity = s.surface.opacity == -1 ? 255 : s.surface.opacity;
    s.surface.opacity = std::clamp(opacity + *dalpha, 0, 255);
  }
}

void place_sprite(int n, int x, int y, std::optional<int> alpha) {
  SpriteSlot& s = existing_sprite(n);
  mark_if_visible(n);
  s.x = x;
  s.y = y;
  mark_if_visible(n);
  if (alpha) s.surface.opacity = std::clamp(*alpha, 0, 255);
}

void set_sprite_cell(int n, int cell) {
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty()) return;
  s.surface.cell = cell;
  s.surface.anim_start = platform::now_ms();
  mark_if_visible(n);
}

void reload_sprite(int n) {
  if (n == -1) {
    Surface* frame = graphics_hooks.window_frame_image();
    if (!frame || frame->name.empty()) return;
    // A copy is needed because the frame's own name is cleared before the load.
    std::string image = frame->name;
    frame->name.clear();
    load_image(*frame, image);
    return;
  }
  check_sprite_number(n);
  SpriteSlot& s = scene.Sprites[n];
  if (s.name.empty()) return;
  s.surface.name.clear();
  // The slot's name is separate from the surface's, so it survives the clearing above and needs no
  // copy.
  load_image(s.surface, s.name);
}

void set_all_sprites_hidden(bool hidden) {
  scene.AllSpritesHidden = hidden;
  mark_whole_screen_dirty();
}

}  // namespace tavorin
