// Loading: a slot's file read whole and checked, then the run state put back from it,
// the pictures reloaded by name, the music started again and the script resumed at the
// saved statement.
#include <algorithm>
#include <optional>

#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "graphics/effects.h"
#include "graphics/image_decoders.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "interaction/buttons.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "persistence/music_fields.h"
#include "persistence/persistence.h"
#include "persistence/save_files.h"
#include "persistence/save_reading.h"
#include "persistence/snapshot.h"
#include "platform/platform.h"
#include "sound/players.h"
#include "sound/sound.h"
#include "text/lookback.h"
#include "text/printer.h"
#include "text/printer_state.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Brings a saved game back in two stages. load_game first reads and checks the slot's file without
// touching the running game; then the restore functions copy the SaveState into the globals of the
// text, variables, scene and sound, and reload pictures by name. Their order matters: the log,
// window and variables come first, then the pictures, and the screen is composed once everything
// it shows is in place. A snapshot is taken before the script's own load subroutine is entered.
constexpr const char* kBackgroundCopy = "*bgcpy";

// Does not return, so callers go on to use the tested value without another branch.
[[noreturn]] void report_damaged() {
  report_error(platform::sjis("エラー"), platform::sjis("セーブデータが壊れています。"));
}

void stop_sound() {
  // The fade-out times are set to 0 for the stops below, so that the old game's music does not
  // fade into the loaded one, and are put back afterwards because they are settings and not part
  // of the playback.
  SoundFadeTimes kept = fades;
  fades.cd_fadeout_ms = 0;
  fades.bgm_fadeout_ms = 0;
  stop_all_media(false);
  close_cd_device();
  stop_wave();
  stop_all_channels();
  fades.cd_fadeout_ms = kept.cd_fadeout_ms;
  fades.bgm_fadeout_ms = kept.bgm_fadeout_ms;
}

// The sizes as the running script has them, in table order. The reader gets them along with the
// bytes, and restore_variables puts array a back into entry a of the same table.
std::vector<size_t> array_sizes() {
  std::vector<size_t> sizes;
  for (const ArrayVar& array : vars.ArrayTable) sizes.push_back(array.data.size());
  return sizes;
}

void restore_window(const SaveState& s) {
  TextWindow& w = text_window;
  w.bold = s.bold;
  w.shadow = s.shadow;
  w.text_color[0] = s.text_red;
  w.text_color[1] = s.text_green;
  w.text_color[2] = s.text_blue;
  w.effect_no = s.window_effect;
  w.effect_ms = s.window_effect_ms;
  w.effect_mask = s.window_effect_mask;
  w.text_x = s.text_x;
  w.text_y = s.text_y;
  w.columns = s.columns;
  w.lines = s.lines;
  w.font_w = s.font_w;
  w.font_h = s.font_h;
  w.pitch_x = s.pitch_x;
  w.pitch_y = s.pitch_y;
  w.win_color = s.win_color;
  w.speed = s.speed;
  w.win_x1 = s.win_x1;
  w.win_y1 = s.win_y1;
  w.win_x2 = s.win_x2;
  w.win_y2 = s.win_y2;
  w.erase_mode = s.erase_mode;
  w.textmode = s.textmode;
  w.erase_keep_standing = s.erase_keep_standing != 0;
  text_settings.ruby_on = s.ruby_on != 0;
  text_settings.ruby_w = s.ruby_w;
  text_settings.ruby_h = s.ruby_h;
  text_settings.ruby_face = s.ruby_face;
  menu_flags.rclick_enabled = s.rclick_enabled;
  printer.menu_speed_index = s.menu_speed_index;
  scene.AllSpritesHidden = s.all_sprites_hidden != 0;
  lookback.lookback_on = s.lookback_on != 0;
  effects.EffectSpeed = s.effect_speed;
  // Comes with the window's fields, well before show_restored_scene composes the picture.
  restore_screen_effect_fields(s.screen_effects);
}

void restore_variables(const SaveState& s) {
  std::copy(s.num_vars.begin(), s.num_vars.end(), vars.NumVars);
  for (size_t i = 0; i < s.str_vars.size(); ++i) store_str_var(static_cast<int>(i), s.str_vars[i]);
  // The depth is the number of saved entries, so returns pending at the moment of the load are
  // forgotten.
  calls.depth = static_cast<int>(s.call_stack.size());
  std::copy(s.call_stack.begin(), s.call_stack.end(), calls.CallStack);
  for (size_t a = 0; a < s.arrays.size(); ++a) vars.ArrayTable[a].data = s.arrays[a];
  // The arrays were replaced as a whole, without noting single writes, so the record of writes can
  // no longer describe the change and is marked as overflowed.
  vars.array_writes.overflowed = true;
}

void restore_log(const SaveState& s) {
  // Emptied first, or the saved pages would follow those of the game being left.
  reset_log();
  for (const std::string& page : s.log_pages) append_saved_page(page);
}

// A cursor without a name is the default one.
void restore_cursors(const SaveState& s) {
  bool dummies = pictures.MissingFileDummy;
  // Missing cursor pictures are tolerated for these two loads, whatever the script chose; the
  // script's own choice is put back below.
  pictures.MissingFileDummy = true;
  for (int n = 0; n < 2; ++n) {
    const std::string& image =
        s.cursor_image[n].empty() ? kDefaultCursorImages[n] : s.cursor_image[n];
    load_click_cursor(n, image, s.cursor_relative[n] != 0, s.cursor_x[n], s.cursor_y[n]);
  }
  pictures.MissingFileDummy = dummies;
  printer_run_reset();
}

void restore_window_picture(const SaveState& s) {
  TextWindow& w = text_window;
  // The picture belongs to a window whose colour is -1. With another colour it is freed even if
  // the save names one.
  if (!s.window_image.empty() && s.win_color == -1)
    load_image(w.win_image, s.window_image);
  else
    surface_free(w.win_image);
}

// The load starts on an empty page: the cursor goes to the first cell, and the layer's pixels, its
// coverage and the record of written text are cleared together so that they agree.
void clear_page() {
  TextWindow& w = text_window;
  w.cur_col = w.cur_line = 0;
  Surface& layer = screen.TextLayerSurface;
  std::fill(layer.dib.pixels.begin(), layer.dib.pixels.end(), 0);
  std::fill(screen.TextCoverage.begin(), screen.TextCoverage.end(), 0);
  screen.TextWritten.clear();
}

// Reads the six hex digits after the first character, which the caller has already tested, and
// ignores what follows them. Each digit shifts the value by four bits: "#ff8000" grows through
// 0xF, 0xFF and 0xFF8 to 0xFF8000. A short name or another character gives no colour.
std::optional<uint32_t> colour_of(const std::string& name) {
  if (name.size() < 7) return std::nullopt;
  uint32_t rgb = 0;
  for (size_t k = 1; k < 7; ++k) {
    char c = name[k];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return rgb;
}

// The background made by `bgcpy` comes back from the slot's ".ss" picture.
void restore_background_copy(int slot) {
  // Black is set before the name and the picture, so that the copy below is what remains.
  set_background_colour("black", 0);
  scene.BackgroundName = kBackgroundCopy;
  std::string name = save_file_name(slot, "ss");
  auto path = platform::resolve_path(name);
  Surface picture;
  if (!path || !read_bmp_file(*path, picture))
    report_error(platform::sjis("ロードエラー"),
                 format_message(platform::sjis("ファイル%sを開けません。").c_str(), name.c_str()));
  Surface& bg = screen.BackgroundSurface;
  // The size of the copied area comes from the background, not from the picture in the file.
  surface_copy(bg, 0, 0, bg.dib.width, bg.dib.height, picture, 0, 0);
  surface_free(picture);
}

// A file cut short before the background names none: the run's first, black.
void restore_background(const SaveState& s, int slot) {
  const std::string& name = s.background;
  if (name == kBackgroundCopy) {
    restore_background_copy(slot);
  } else if (!name.empty() && name[0] == '#') {
    std::optional<uint32_t> rgb = colour_of(name);
    // Found when sound, variables and window have already been replaced; the checks in load_game
    // come before any of that.
    if (!rgb) report_damaged();
    set_background_colour(name, *rgb);
  } else if (name.empty() || name == "black") {
    set_background_colour("black", 0x000000);
  } else if (name == "white") {
    set_background_colour(name, 0xFFFFFF);
  } else {
    create_background_surface();
    set_background_image(name);
  }
}

int clamped_cell(int cell, const Surface& picture) {
  // A picture with 4 cells turns a saved 7 into 3. With a count of 0 the upper bound would be -1,
  // so it is raised to 0 to keep the range valid.
  return std::clamp(cell, 0, std::max(0, picture.cell_count - 1));
}

void restore_pictures(const SaveState& s) {
  for (int k = 0; k < 3; ++k) {
    const SavedStanding& saved = s.standing[k];
    StandingImage& image = scene.StandingImages[k];
    if (!saved.image.empty()) load_standing(k, saved.image);
    image.x = saved.x;
    image.y = saved.y;
    // Clamped after the load, because the cell count is that of the picture now in the surface,
    // which may differ from the one at the time of saving.
    image.surface.cell = clamped_cell(saved.cell, image.surface);
  }
  for (int n = 0; n < kSpriteCount; ++n) {
    const SavedSprite& saved = s.sprites[n];
    SpriteSlot& sprite = scene.Sprites[n];
    sprite.name = saved.image;
    sprite.x = saved.x;
    sprite.y = saved.y;
    sprite.visible = saved.visible;
    if (saved.image.empty()) {
      surface_free(sprite.surface);
    } else {
      load_image(sprite.surface, saved.image);
      // Set after load_image, on the freshly loaded surface.
      sprite.surface.opacity = -1;
    }
    sprite.surface.cell = clamped_cell(saved.cell, sprite.surface);
  }
}

void restore_button_picture(const SaveState& s) {
  if (s.button_image.empty()) return;
  buttons.button_sheet_image = s.button_image;
  load_image(buttons.button_sheet, s.button_image);
}

void show_restored_scene() {
  // Nothing of the old picture may stay, so the whole screen is marked before composing;
  // run_effect then comes after the composed scene.
  mark_whole_screen_dirty();
  compose_scene(nullptr);
  run_effect(1, 0, std::string(), nullptr);
}

void call_loadgosub() {
  if (save_settings.loadgosub_label.empty()) return;
  // The position is already the saved one, so a return from the subroutine resumes the script at
  // the saved statement. Without a label nothing is pushed.
  push_return(script.ScriptPos, platform::sjis("gosub文のせいでスタックが溢れました。").c_str());
  jump_to_label(save_settings.loadgosub_label);
}

}  // namespace

// Returns false just when the slot has no file; damage ends in report_error instead.
bool load_game(int slot) {
  auto path = platform::resolve_path(save_file_name(slot, "dat"));
  if (!path) return false;
  std::string bytes;
  if (!platform::read_whole_file(*path, bytes)) report_damaged();
  SaveReading reading = read_save_bytes(bytes, std::clamp(script.GlobalBorder, 0, kVariableCount),
                                        array_sizes(), script.ScriptLength);
  if (reading.damaged) report_damaged();
  const SaveState& s = reading.state;
  // A negative position means that the saved line and colon count have no place in this script.
  // This is the last check before the running game is changed.
  int position = saved_position_in_script(s.line, s.colons);
  if (position < 0) report_damaged();

  stop_sound();
  restore_log(s);
  restore_window(s);
  restore_variables(s);
  script.ScriptPos = position;
  restore_cursors(s);
  restore_window_picture(s);
  clear_page();
  restore_background(s, slot);
  restore_pictures(s);
  restore_button_picture(s);
  platform::TraceEvent("load").num("slot", slot);
  restart_saved_music(s);
  show_restored_scene();
  // Taken while the position and the call stack are still those of the save, before call_loadgosub
  // changes both.
  take_snapshot();
  call_loadgosub();
  return true;
}

}  // namespace tavorin
