// The scene: background, standing images, sprites, and their composition.
//
// Commands change the scene state and mark what changed in DirtyRect; compose_scene
// redraws that area of SceneSurface, and an effect (effects.h) carries it onto
// DisplaySurface and the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tavorin {

constexpr int kSpriteCount = 1000;
constexpr int kStandingLeft = 0, kStandingCentre = 1, kStandingRight = 2;

struct StandingImage {
  std::string name;  // "" = no picture in this position
  Surface surface;
  int x = 0, y = 0;  // top-left corner
};

struct SpriteSlot {
  std::string name;  // "" = no sprite; "*k" = drawn by layer plug-in k
  Surface surface;
  int x = 0, y = 0;
  int visible = 0;
};

// The window the background shows through when BgAlias is on (x = -1: off).
struct BackgroundAlias {
  int x = -1, y = 0, w = 0, h = 0;
};

// The numbered slots that hold a sprite, in number order, as the animation tick walks
// them: a walk over all 1000 slots every few milliseconds of a wait would cost most of
// it. The list is built again after any marked change (dirty_mark_count).
struct NamedSprites {
  std::vector<int> numbers;
  uint32_t marks_seen = 0;  // dirty_mark_count() when `numbers` was built
  bool built = false;
};

struct SceneState {
  // The engine's state, under its established names.
  std::string BackgroundName = "black";
  BackgroundAlias BgAlias;
  std::array<StandingImage, 3> StandingImages;
  std::array<int, 3> StandingCenterX = {0, 0, 0};  // valid once standing_positions_set
  int StandingBaseY = 0;                           // valid once standing_base_set
  std::array<SpriteSlot, kSpriteCount> Sprites;
  int HumanZ = 499;
  std::string HumanOrder;
  bool AllSpritesHidden = false;
  bool KeepStandingOnHide = false;
  bool WindowInScene = false;  // set by the text window while it is part of the scene
  bool WindowBack = false;     // windowback: the window goes before the front sprites

  // Kept by this implementation alone:
  // Set once humanpos and underline have given StandingCenterX and StandingBaseY; until
  // then both follow the screen size, which is only known once the script's first line
  // has been read.
  bool standing_positions_set = false;
  bool standing_base_set = false;
  // Set by the system menu's window-erase item around its one composition: with
  // hide_low_sprites that composition leaves out sprites 0–9 and the overlays.
  bool window_erase_composition = false;
  NamedSprites named_sprites;
};
extern SceneState scene;

// Redraws `area` (inclusive; one more column and row are taken) of SceneSurface, or the
// whole screen for null.
void compose_scene(const InclusiveRect* area);
// One cell-animation tick of sprites, standing images and layers (every wait calls it).
void animate_pictures();
// Milliseconds until animate_pictures would change a picture (0: now, or a layer
// plug-in's own timing), or -1 when no shown picture animates.
int32_t ms_until_pictures_due();

void mark_sprite_dirty(int n);
void mark_standing_dirty(int position);
void mark_whole_screen_dirty();

int standing_center_x(int position);
int standing_base_y();

// The effect part that ends every scene command: a table number, or an explicit
// kind, duration and mask; it composes DirtyRect and runs the effect on it.
void run_effect_operand();
// The same with operands already read: a bare number goes through the effect table,
// an explicit kind is run as it is.
void show_change_with_table_effect(int n);
void show_change_with_effect(int kind, int duration, const std::string& mask);

}  // namespace tavorin
