// The save file's fields in their order. The text colour is stored red, blue, green and
// the monochrome colour blue, green, red: the file has always had them so.
#include "persistence/serialize_state.h"

#include <algorithm>

#include "engine/script_image.h"
#include "engine/variables.h"

namespace tavorin {

namespace {

// Writes or reads a save through one list of field calls: the SaveStream appends each argument or
// overwrites it, so the order of the calls is the layout of the file. serialize_state handles the
// main part, and serialize_final_fields the lookback pages and the position. The variable and
// array loops run over the sizes already in the state, so a state to be read into goes through
// shape_for_reading or shape_for_script first. The call stack and the lookback pages carry their
// own count in the file instead.
void sized_list(SaveStream& io, const char* count_name, const char* name, std::vector<int>& list,
                int limit) {
  int count = static_cast<int>(list.size());
  io.int_field(count_name, count);
  if (!io.writing) {
    // A count outside 0 to limit is reported under the count's name and taken as 0, so a bad
    // number never sizes the list. Reading then goes on with the bytes right after the count.
    if (count < 0 || count > limit) {
      io.damage(count_name);
      count = 0;
    }
    // int_field stores into existing elements, so the list gets its length before the loop.
    list.assign(static_cast<size_t>(count), 0);
  }
  for (int i = 0; i < count; ++i) io.int_field(name, list[i], i);
}

void scene_filter_fields(SaveStream& io, ScreenEffectFields& f) {
  io.int_field("monocro", f.monocro);
  io.int_field("mono_blue", f.mono_blue);
  io.int_field("mono_green", f.mono_green);
  io.int_field("mono_red", f.mono_red);
  io.int_field("nega", f.nega);
}

// The values go record by record, all seven of bar 0 before bar 1, and the index reported is the
// record's. The block is 100 × 7 + 100 × 6 = 1300 ints, 5200 bytes.
void display_fields(SaveStream& io, ScreenEffectFields& f) {
  for (int b = 0; b < kSavedBars; ++b)
    for (int& value : f.bars[b]) io.int_field("bar", value, b);
  for (int n = 0; n < kSavedNumbers; ++n)
    for (int& value : f.numbers[n]) io.int_field("number_display", value, n);
}

}  // namespace

void serialize_state(SaveStream& io, SaveState& s) {
  // Must stay first: when reading, this call sets the version that decides below whether the
  // display block is there.
  io.int_field("version", s.version);
  io.int_field("bold", s.bold);
  io.int_field("shadow", s.shadow);
  io.int_field("page_text_length", s.page_text_length);
  io.int_field("rclick_enabled", s.rclick_enabled);
  io.int_field("text_red", s.text_red);
  io.int_field("text_blue", s.text_blue);
  io.int_field("text_green", s.text_green);
  io.string_field("cursor_image", s.cursor_image[0], 0);
  io.string_field("cursor_image", s.cursor_image[1], 1);
  io.int_field("window_effect", s.window_effect);
  io.int_field("window_effect_ms", s.window_effect_ms);
  io.string_field("window_effect_mask", s.window_effect_mask);
  io.int_field("text_x", s.text_x);
  io.int_field("text_y", s.text_y);
  io.int_field("columns", s.columns);
  io.int_field("lines", s.lines);
  io.int_field("font_w", s.font_w);
  io.int_field("font_h", s.font_h);
  io.int_field("pitch_x", s.pitch_x);
  io.int_field("pitch_y", s.pitch_y);
  io.int_field("win_color", s.win_color);
  io.int_field("speed", s.speed);
  io.int_field("win_x1", s.win_x1);
  io.int_field("win_y1", s.win_y1);
  io.int_field("win_x2", s.win_x2);
  io.int_field("win_y2", s.win_y2);
  io.string_field("window_image", s.window_image);
  io.int_field("cursor_relative", s.cursor_relative[0], 0);
  io.int_field("cursor_relative", s.cursor_relative[1], 1);
  io.int_field("cursor_x", s.cursor_x[0], 0);
  io.int_field("cursor_x", s.cursor_x[1], 1);
  io.int_field("cursor_y", s.cursor_y[0], 0);
  io.int_field("cursor_y", s.cursor_y[1], 1);
  io.string_field("background", s.background);
  for (int k = 0; k < 3; ++k) io.string_field("standing_image", s.standing[k].image, k);
  for (int k = 0; k < 3; ++k) io.int_field("standing_x", s.standing[k].x, k);
  for (int k = 0; k < 3; ++k) io.int_field("standing_y", s.standing[k].y, k);
  for (int k = 0; k < 3; ++k) io.int_field("standing_cell", s.standing[k].cell, k);
  // Sprites are stored one whole sprite after another, unlike the standing images above, which are
  // stored attribute by attribute.
  for (int n = 0; n < kSpriteCount; ++n) {
    SavedSprite& sprite = s.sprites[n];
    io.string_field("sprite_image", sprite.image, n);
    io.int_field("sprite_x", sprite.x, n);
    io.int_field("sprite_y", sprite.y, n);
    io.int_field("sprite_visible", sprite.visible, n);
    io.int_field("sprite_cell", sprite.cell, n);
  }
  // str_vars must be as long as num_vars, whose size alone bounds the loop. A length other than
  // the file was written with shifts every field after it.
  for (size_t i = 0; i < s.num_vars.size(); ++i) {
    io.int_field("num_var", s.num_vars[i], static_cast<int>(i));
    io.string_field("str_var", s.str_vars[i], static_cast<int>(i));
  }
  sized_list(io, "call_stack_depth", "call_stack", s.call_stack, kSavedCallStackEntries);
  scene_filter_fields(io, s.screen_effects);
  io.string_field("midi", s.midi);
  io.string_field("wave", s.wave);
  io.int_field("cd_track", s.cd_track);
  io.int_field("midi_loop", s.midi_loop);
  io.int_field("wave_loop", s.wave_loop);
  io.int_field("cd_loop", s.cd_loop);
  io.int_field("bgm_loop", s.bgm_loop);
  io.int_field("bgm_resume", s.bgm_resume);
  io.string_field("bgm", s.bgm);
  io.int_field("erase_mode", s.erase_mode);
  io.int_field("textmode", s.textmode);
  // When skipped, the bars and numbers keep what the state already held, which in a new
  // ScreenEffectFields is the unused value.
  if (s.version > 0) display_fields(io, s.screen_effects);  // files of version 0 have none
  io.int_field("menu_speed_index", s.menu_speed_index);
  io.int_field("all_sprites_hidden", s.all_sprites_hidden);
  io.int_field("lookback_on", s.lookback_on);
  io.string_field("button_image", s.button_image);
  for (size_t a = 0; a < s.arrays.size(); ++a)
    for (int& element : s.arrays[a]) io.int_field("array", element, static_cast<int>(a));
  io.int_field("effect_speed", s.effect_speed);
  io.int_field("erase_keep_standing", s.erase_keep_standing);
  io.string_field("loopbgm_intro", s.loopbgm_intro);
  io.string_field("loopbgm_loop", s.loopbgm_loop);
  io.int_field("ruby_on", s.ruby_on);
  io.int_field("ruby_w", s.ruby_w);
  io.int_field("ruby_h", s.ruby_h);
  io.string_field("ruby_face", s.ruby_face);
}

void serialize_final_fields(SaveStream& io, SaveState& s) {
  int count = static_cast<int>(s.log_pages.size());
  io.int_field("log_page_count", count);
  if (!io.writing) {
    // emplace_back adds at the end, so old pages go first. A count of 5 with bytes for only 2
    // pages gives 2 pages, and a negative count gives none.
    s.log_pages.clear();
    // Pages the bytes do not hold are not there: a count alone makes no pages.
    for (int k = 0; k < count && !io.at_end(); ++k)
      io.string_field("log_page", s.log_pages.emplace_back(), k);
  } else {
    for (int k = 0; k < count; ++k) io.string_field("log_page", s.log_pages[k], k);
  }
  io.int_field("line", s.line);
  io.int_field("colons", s.colons);
}

// local_variables must not be negative, since the cast would turn it into a huge size. Old values
// are replaced by 0 and empty strings.
void shape_for_reading(SaveState& s, int local_variables, const std::vector<size_t>& array_sizes) {
  s.num_vars.assign(static_cast<size_t>(local_variables), 0);
  s.str_vars.assign(static_cast<size_t>(local_variables), std::string());
  s.arrays.resize(array_sizes.size());
  for (size_t a = 0; a < array_sizes.size(); ++a) s.arrays[a].assign(array_sizes[a], 0);
}

void shape_for_script(SaveState& s) {
  std::vector<size_t> sizes;
  for (const ArrayVar& array : vars.ArrayTable) sizes.push_back(array.data.size());
  // The clamp is the one capture_variables uses, so writing and reading agree on the number of
  // variables. A border of -5 gives none.
  shape_for_reading(s, std::clamp(script.GlobalBorder, 0, kVariableCount), sizes);
}

}  // namespace tavorin
