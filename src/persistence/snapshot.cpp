// The snapshot before statements: a structured copy of everything a saved game holds,
// brought up to date part by part, so that a statement that changed little costs little.
#include "persistence/snapshot.h"

#include <algorithm>
#include <cstring>

#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "interaction/buttons.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "persistence/music_fields.h"
#include "persistence/persistence.h"
#include "persistence/save_picture.h"
#include "text/lookback.h"
#include "text/printer.h"
#include "text/text_window.h"

namespace tavorin {

// Keeps one copy of the game state and refreshes only what may have changed.
// settle_snapshot_of_pass compares the interpreter's pass counts with those stored at the last
// capture and picks how much capture copies; the write lists in vars narrow that down to single
// strings and array ranges. take_snapshot skips the comparison and copies everything at the
// current script position. final_snapshot settles first, then adds the lookback pages and the line
// and colon count once for each snapshot.
SnapshotBuffer snapshot;

namespace {

constexpr const char* kLogSpriteName = "bklg";

// Most strings are as they were: the test is all it costs.
inline void copy_string(std::string& to, const std::string& from) {
  // The sizes are compared first, so the compare never reads past the end of either string.
  if (to.size() == from.size() &&
      std::char_traits<char>::compare(to.data(), from.data(), to.size()) == 0)
    return;
  to = from;
}

// The default cursors are kept as no name.
const std::string& saved_cursor_image(int n) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const std::string& image = ClickCursors[n].image;
  return image == kDefaultCursorImages[n] ? none : image;
}

void capture_window_and_settings(SaveState& s) {
  const TextWindow& w = text_window;
  s.version = kSaveFormatVersion;
  s.bold = w.bold;
  s.shadow = w.shadow;
  s.page_text_length = static_cast<int>(lookback.current.size());
  s.rclick_enabled = menu_flags.rclick_enabled;
  // text_color is indexed red, green, blue, so blue comes from 2 and green from 1.
  s.text_red = w.text_color[0];
  s.text_blue = w.text_color[2];
  s.text_green = w.text_color[1];
  for (int n = 0; n < 2; ++n) {
    const ClickCursor& cursor = ClickCursors[n];
    copy_string(s.cursor_image[n], saved_cursor_image(n));
    s.cursor_relative[n] = cursor.relative ? 1 : 0;
    s.cursor_x[n] = cursor.x;
    s.cursor_y[n] = cursor.y;
  }
  s.window_effect = w.effect_no;
  s.window_effect_ms = w.effect_ms;
  copy_string(s.window_effect_mask, w.effect_mask);
  s.text_x = w.text_x;
  s.text_y = w.text_y;
  s.columns = w.columns;
  s.lines = w.lines;
  s.font_w = w.font_w;
  s.font_h = w.font_h;
  s.pitch_x = w.pitch_x;
  s.pitch_y = w.pitch_y;
  s.win_color = w.win_color;
  s.speed = w.speed;
  s.win_x1 = w.win_x1;
  s.win_y1 = w.win_y1;
  s.win_x2 = w.win_x2;
  s.win_y2 = w.win_y2;
  copy_string(s.window_image, w.win_image.name);
  capture_screen_effect_fields(s.screen_effects);
  capture_music_fields(s);
  s.erase_mode = w.erase_mode;
  s.textmode = w.textmode;
  s.menu_speed_index = printer.menu_speed_index;
  s.all_sprites_hidden = scene.AllSpritesHidden ? 1 : 0;
  s.lookback_on = lookback.lookback_on ? 1 : 0;
  copy_string(s.button_image, buttons.button_sheet_image);
  s.effect_speed = effects.EffectSpeed;
  s.erase_keep_standing = w.erase_keep_standing ? 1 : 0;
  s.ruby_on = text_settings.ruby_on ? 1 : 0;
  s.ruby_w = text_settings.ruby_w;
  s.ruby_h = text_settings.ruby_h;
  copy_string(s.ruby_face, text_settings.ruby_face);
}

void capture_scene(SaveState& s) {
  copy_string(s.background, scene.BackgroundName);
  for (int k = 0; k < 3; ++k) {
    const StandingImage& image = scene.StandingImages[k];
    SavedStanding& saved = s.standing[k];
    copy_string(saved.image, image.name);
    saved.x = image.x;
    saved.y = image.y;
    saved.cell = image.surface.cell;
  }
  static const std::string none;
  for (int n = 0; n < kSpriteCount; ++n) {
    const SpriteSlot& sprite = scene.Sprites[n];
    SavedSprite& saved = s.sprites[n];
    // The sprite named kLogSpriteName is saved without an image, though its position, visibility
    // and cell are still copied.
    copy_string(saved.image, sprite.name == kLogSpriteName ? none : sprite.name);
    saved.x = sprite.x;
    saved.y = sprite.y;
    saved.visible = sprite.visible;
    saved.cell = sprite.surface.cell;
  }
}

// Relies on str_vars having its final size, which capture_variables sees to. Listed writes at or
// above the border are dropped, as those variables are not part of the copy.
void capture_strings(SaveState& s, bool everything) {
  const size_t border = s.str_vars.size();
  if (everything || vars.string_writes.overflowed) {
    for (size_t i = 0; i < border; ++i) copy_string(s.str_vars[i], vars.StrVars[i]);
  } else {
    for (int n : vars.string_writes.items)
      if (static_cast<size_t>(n) < border) copy_string(s.str_vars[n], vars.StrVars[n]);
  }
  vars.string_writes.clear();
}

// Listed writes index straight into the copy, so a changed number or length of arrays must lead to
// a full copy instead.
bool arrays_keep_their_shape(const SaveState& s) {
  if (s.arrays.size() != vars.ArrayTable.size()) return false;
  for (size_t a = 0; a < s.arrays.size(); ++a)
    if (s.arrays[a].size() != vars.ArrayTable[a].data.size()) return false;
  return true;
}

void capture_arrays(SaveState& s, bool everything) {
  if (everything || vars.array_writes.overflowed || !arrays_keep_their_shape(s)) {
    s.arrays.resize(vars.ArrayTable.size());
    for (size_t a = 0; a < s.arrays.size(); ++a) s.arrays[a] = vars.ArrayTable[a].data;
  } else {
    for (const ArrayWrite& write : vars.array_writes.items) {
      const std::vector<int>& data = vars.ArrayTable[write.row].data;
      // Copies the live values, not those at the time of the write, so an element listed twice
      // does no harm. With first 4 and count 3, elements 4, 5 and 6 are copied.
      std::copy_n(data.begin() + write.first, write.count,
                  s.arrays[write.row].begin() + write.first);
    }
  }
  vars.array_writes.clear();
}

void capture_variables(SaveState& s, bool everything) {
  const size_t border = static_cast<size_t>(std::clamp(script.GlobalBorder, 0, kVariableCount));
  // Slots added by the resize start empty and need not be in the write list, so a new border
  // forces a full copy.
  if (s.num_vars.size() != border) {
    s.num_vars.resize(border);
    s.str_vars.resize(border);
    everything = true;
  }
  std::copy_n(vars.NumVars, border, s.num_vars.begin());
  capture_strings(s, everything);
  s.call_stack.assign(calls.CallStack,
                      calls.CallStack + std::clamp(calls.depth, 0, kCallStackSize));
  capture_arrays(s, everything);
}

// Variables covers the call stack and the arrays too. Even with Nothing, the position and the
// marks of the snapshot are renewed.
enum class Changed { Nothing, Variables, Everything };

// `changed` picks the parts to copy, and `fresh` makes the variables ignore their write lists.
void capture(Changed changed, bool fresh, int position) {
  SaveState& s = snapshot.state;
  if (changed == Changed::Everything) {
    capture_window_and_settings(s);
    capture_scene(s);
    // Quiet statements never change the window: what was kept is still the screen.
    note_screen_at_snapshot();
  }
  if (changed != Changed::Nothing) capture_variables(s, fresh);
  s.position = position;
  // The position may have moved, so final_snapshot has to work out the pages, line and colons
  // again.
  snapshot.snapshot_final = false;
  s.final = false;
  snapshot.complete = true;
  // The next settle measures change from these counts, so they are stored with each capture.
  snapshot.state_passes = interp.state_passes;
  snapshot.variable_passes = interp.variable_passes;
}

// Counts the newlines before the position, so the first line is 0: in "ab\ncd", position 3 gives
// 1.
int newlines_before(int position) {
  const std::string& image = script.ScriptImage;
  int end = std::clamp(position, 0, static_cast<int>(image.size()));
  return static_cast<int>(std::count(image.begin(), image.begin() + end, '\n'));
}

// Every ':' counts, one inside a quoted string too: the pair finds the statement again
// only in an unchanged script.
int colons_back_to_line_start(int position) {
  const std::string& image = script.ScriptImage;
  // The character at the position counts too: in "a:b:c", positions 3 and 4 both give 2. An empty
  // script makes last -1 and the result 0.
  int last = std::min(position, static_cast<int>(image.size()) - 1);
  int count = 0;
  for (int p = last; p >= 0 && image[p] != '\n'; --p)
    if (image[p] == ':') ++count;
  return count;
}

}  // namespace

void take_snapshot() {
  if (plain_paths) snapshot.state = SaveState{};
  // This snapshot takes the place of one still pending, which would otherwise be settled later
  // over it at an older position.
  interp.snapshot_pending = false;
  capture(Changed::Everything, true, script.ScriptPos);
}

void settle_snapshot_of_pass() {
  if (!interp.snapshot_pending) return;
  interp.snapshot_pending = false;
  // Without a complete earlier copy the pass counts have nothing to be compared with, so
  // everything is copied.
  if (plain_paths || !snapshot.complete) {
    if (plain_paths) snapshot.state = SaveState{};
    capture(Changed::Everything, true, interp.snapshot_position);
    return;
  }
  Changed changed = Changed::Nothing;
  // Tested first because Everything includes the variables. With equal state counts but variable
  // counts of 40 and 38, only the variables are copied.
  if (interp.state_passes != snapshot.state_passes)
    changed = Changed::Everything;
  else if (interp.variable_passes != snapshot.variable_passes)
    changed = Changed::Variables;
  capture(changed, false, interp.snapshot_position);
}

SaveState& final_snapshot() {
  // Comes before the test below, since a capture here clears snapshot_final.
  settle_snapshot_of_pass();
  SaveState& s = snapshot.state;
  if (!snapshot.snapshot_final) {
    snapshot.snapshot_final = true;
    s.final = true;
    // The pages are taken at the first call for a snapshot; later calls return the same state
    // until another capture. The reference is to the shared snapshot, not to a copy.
    s.log_pages.assign(lookback.pages.begin(), lookback.pages.end());
    s.line = newlines_before(s.position);
    s.colons = colons_back_to_line_start(s.position);
  }
  return s;
}

// Clears `complete`, which sends the next settle down the full path.
void reset_snapshot() { snapshot = SnapshotBuffer{}; }

}  // namespace tavorin
