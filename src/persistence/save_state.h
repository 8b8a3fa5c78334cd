// A saved game as the engine keeps it between its snapshot and its file: every field of
// the save file, in the file's order, and what the first save of a snapshot appends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/scene.h"
#include "persistence/screen_effect_fields.h"

namespace tavorin {

constexpr int kSaveFormatVersion = 1;
constexpr int kSavedCallStackEntries = 1000;

struct SavedStanding {
  std::string image;
  int x = 0, y = 0, cell = 0;
};

struct SavedSprite {
  std::string image;  // a log sprite ("bklg") is kept empty
  int x = 0, y = 0, visible = 0, cell = 0;
};

struct SaveState {
  int version = kSaveFormatVersion;
  int bold = 0, shadow = 0;
  int page_text_length = 0;  // of the page being printed, as the lookback log holds it
  int rclick_enabled = 0;
  int text_red = 0, text_blue = 0, text_green = 0;
  std::array<std::string, 2> cursor_image;  // empty for the default cursors
  int window_effect = 0, window_effect_ms = 0;
  std::string window_effect_mask;
  int text_x = 0, text_y = 0, columns = 0, lines = 0;
  int font_w = 0, font_h = 0, pitch_x = 0, pitch_y = 0;
  int win_color = 0, speed = 0;
  int win_x1 = 0, win_y1 = 0, win_x2 = 0, win_y2 = 0;
  std::string window_image;
  std::array<int, 2> cursor_relative{}, cursor_x{}, cursor_y{};
  std::string background;
  std::array<SavedStanding, 3> standing;  // left, centre, right
  std::array<SavedSprite, kSpriteCount> sprites;
  std::vector<int> num_vars;  // below the first global variable
  std::vector<std::string> str_vars;
  std::vector<int> call_stack;  // from the bottom
  ScreenEffectFields screen_effects;
  std::string midi, wave;
  int cd_track = -1;
  int midi_loop = 0, wave_loop = 0, cd_loop = 0, bgm_loop = 0;
  int bgm_resume = 0;
  std::string bgm;  // only while bgm_resume is set and the BGM player plays no voice
  int erase_mode = 0, textmode = 0;
  int menu_speed_index = 0;
  int all_sprites_hidden = 0;
  int lookback_on = 0;
  std::string button_image;
  std::vector<std::vector<int>> arrays;  // each declared array's elements, in declaration order
  int effect_speed = 0;
  int erase_keep_standing = 0;
  std::string loopbgm_intro, loopbgm_loop;
  int ruby_on = 0, ruby_w = 0, ruby_h = 0;
  std::string ruby_face;

  // Appended by the first save of the snapshot, so that every slot saved from it holds
  // the same bytes.
  bool final = false;
  std::vector<std::string> log_pages;  // oldest first
  int line = 0;                        // newlines in the script before the position
  int colons = 0;                      // ':' from the position (inclusive) back to the line's start

  // Not in the file: where the snapshot was taken.
  int position = 0;
};

}  // namespace tavorin
