// Cell animation: the tick that every wait loop runs while it waits.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/speed_paths.h"
#include "graphics/effects.h"
#include "graphics/plugin_host.h"
#include "graphics/scene.h"
#include "graphics/scene_hooks.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

namespace {

enum AnimMode { ANIM_LOOP = 0, ANIM_STOP_AT_END = 1, ANIM_PING_PONG = 2 };

// The tick gives way to input: it stops at the first waiting message that is not a timer.
bool input_waiting() {
  platform::Message m;
  return platform::peek_message(m, false) && m.id != platform::WM_TIMER;
}

// A list shorter than the cells lends its last time to the cells past its end.
int cell_duration(const Surface& s) {
  if (s.cell_time != -1) return s.cell_time;
  if (s.cell_times.empty()) return 0x7FFFFFFF;
  int i = std::clamp(s.cell, 0, static_cast<int>(s.cell_times.size()) - 1);
  return s.cell_times[i];
}

// Advances one cell when it is due; true when the picture's area must be redrawn.
bool advance_cell(Surface& s) {
  if (s.cell_count <= 1 || !s.has_picture()) return false;
  if (platform::elapsed_ms(s.anim_start) <= cell_duration(s)) return false;
  s.cell += s.cell_step;
  if (s.cell >= s.cell_count || s.cell < 0) {
    switch (s.anim_mode) {
      case ANIM_LOOP:
        s.cell = 0;
        break;
      case ANIM_STOP_AT_END:
        s.cell = s.cell_count - 1;
        return false;
      case ANIM_PING_PONG:
        s.cell_step = -s.cell_step;
        s.cell += 2 * s.cell_step;
        break;
      default:
        break;  // left out of range; drawing clamps it
    }
  }
  s.anim_start = platform::now_ms();
  return true;
}

bool tick_sprite(int n) {
  SpriteSlot& s = scene.Sprites[n];
  if (s.name[0] == '*') {
    if (!tick_layer_timer(layer_of_sprite_name(s.name))) return false;
    mark_whole_screen_dirty();
    return true;
  }
  if (!advance_cell(s.surface)) return false;
  mark_sprite_dirty(n);
  return true;
}

bool animated(const Surface& s) { return s.cell_count > 1; }

// A sprite only takes part once it is shown, and showing it marks its area, so a list
// built since the last mark holds every sprite that can take part; a slot emptied or
// hidden since is skipped by the tick's own checks.
const std::vector<int>& named_sprites() {
  NamedSprites& list = scene.named_sprites;
  if (list.built && list.marks_seen == dirty_mark_count() && !plain_paths) return list.numbers;
  list.numbers.clear();
  for (int n = 0; n < kSpriteCount; ++n)
    if (!scene.Sprites[n].name.empty()) list.numbers.push_back(n);
  list.marks_seen = dirty_mark_count();
  list.built = true;
  return list.numbers;
}

// Advances every due picture until input is waiting; true when anything was marked.
// Input is looked for only before pictures that can change, since each look costs a
// pump of the platform's input.
bool advance_due_pictures() {
  bool marked = false;
  for (int n : named_sprites()) {
    const SpriteSlot& s = scene.Sprites[n];
    if (s.name.empty() || !s.visible || (s.name[0] != '*' && !animated(s.surface))) continue;
    if (input_waiting()) return marked;
    marked |= tick_sprite(n);
  }
  for (int p = 0; p < 3; ++p) {
    StandingImage& s = scene.StandingImages[p];
    if (s.name.empty() || !animated(s.surface)) continue;
    if (input_waiting()) return marked;
    if (advance_cell(s.surface)) {
      mark_standing_dirty(p);
      marked = true;
    }
  }
  return marked;
}

}  // namespace

int32_t ms_until_pictures_due() {
  int32_t soonest = -1;
  auto consider = [&](const Surface& s) {
    if (s.cell_count <= 1 || !s.has_picture()) return;
    // A run that stops on its last cell moves no more once there.
    if (s.anim_mode == ANIM_STOP_AT_END && s.cell == s.cell_count - 1) return;
    int64_t left = int64_t(cell_duration(s)) + 1 - platform::elapsed_ms(s.anim_start);
    int32_t ms = int32_t(std::clamp<int64_t>(left, 0, 0x7FFFFFFF));
    if (soonest < 0 || ms < soonest) soonest = ms;
  };
  for (int n : named_sprites()) {
    const SpriteSlot& s = scene.Sprites[n];
    if (s.name.empty() || !s.visible) continue;
    if (s.name[0] == '*') return 0;  // a layer plug-in's timer is its own
    consider(s.surface);
  }
  for (const StandingImage& s : scene.StandingImages)
    if (!s.name.empty()) consider(s.surface);
  return soonest;
}

void animate_pictures() {
  if (!advance_due_pictures()) return;
  InclusiveRect area = screen.DirtyRect;
  compose_scene(&area);
  run_effect(1, 0, "", &area);
}

}  // namespace tavorin
