// The scene state: its start values, the run reset, and marking changed areas.
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "platform/display.h"

namespace tavorin {

// Holds the one scene state that the scene code shares, sets it to its start values and turns
// changed pictures into dirty areas. The pass defaults restore the settings as well as the
// pictures, while the run reset also blackens the screen surfaces and the window. The marking
// functions work from a picture's current position and size, so a caller that moves or frees a
// picture has to mark it first.
SceneState scene;

namespace {

void clear_picture_slots() {
  for (auto& s : scene.Sprites) {
    s.name.clear();
    surface_reset(s.surface);
    s.x = s.y = 0;
    s.visible = 0;
  }
  for (auto& s : scene.StandingImages) {
    s.name.clear();
    surface_reset(s.surface);
  }
}

void show_black_display() {
  Surface& display = screen.DisplaySurface;
  if (!display.has_picture()) return;
  surface_fill(display, 0, 0, display.dib.width, display.dib.height, 0);
  platform::repaint_from(display.view(), {0, 0, ScreenWidth(), ScreenHeight()});
}

}  // namespace

// Field by field: a whole SceneState is too large for a temporary on the stack.
void scene_pass_defaults() {
  clear_picture_slots();
  scene.BackgroundName = "black";
  scene.BgAlias = BackgroundAlias{};
  scene.standing_positions_set = false;
  scene.standing_base_set = false;
  scene.HumanZ = 499;
  scene.HumanOrder.clear();
  scene.AllSpritesHidden = false;
  scene.KeepStandingOnHide = false;
  scene.WindowInScene = false;
  scene.WindowBack = false;
  scene.window_erase_composition = false;
  scene.named_sprites = NamedSprites{};
  reset_effect_settings();
}

// BgAlias, the standing positions and base, HumanZ, HumanOrder, KeepStandingOnHide and WindowBack
// are not touched here and carry over into the next run.
void scene_run_reset() {
  clear_picture_slots();
  scene.BackgroundName = "black";
  scene.AllSpritesHidden = false;
  scene.WindowInScene = false;
  scene.window_erase_composition = false;
  scene.named_sprites = NamedSprites{};
  effects.EffectSpeed = 0;
  clear_screen_surfaces();
  show_black_display();
  screen.DirtyRect = {};
}

// Without script positions the centres are at a quarter, half and three quarters of the width:
// 160, 320 and 480 on a screen 640 wide.
int standing_center_x(int position) {
  if (scene.standing_positions_set) return scene.StandingCenterX[position];
  int quarter = ScreenWidth() / 4;
  return position == kStandingLeft     ? quarter
         : position == kStandingCentre ? ScreenWidth() / 2
                                       : 3 * quarter;
}

int standing_base_y() { return scene.standing_base_set ? scene.StandingBaseY : ScreenHeight(); }

static void mark_picture(const Surface& s, int x, int y) {
  // The far corner lies beyond the picture: at x = 10 a cell 100 wide ends at column 109, and 111
  // is passed.
  mark_dirty(x, y, x + cell_width(s) + 1, y + s.dib.height + 1);
}

void mark_sprite_dirty(int n) {
  const SpriteSlot& s = scene.Sprites[n];
  mark_picture(s.surface, s.x, s.y);
}

void mark_standing_dirty(int position) {
  const StandingImage& s = scene.StandingImages[position];
  mark_picture(s.surface, s.x, s.y);
}

void mark_whole_screen_dirty() { mark_dirty(0, 0, ScreenWidth() - 1, ScreenHeight() - 1); }

}  // namespace tavorin
