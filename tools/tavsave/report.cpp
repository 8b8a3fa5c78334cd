// What tavsave prints: the fields of a saved game by the names the save format gives
// them, the script position first, then what differs from the start values.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/script_image.h"
#include "platform/text_encoding.h"
#include "tavsave.h"

namespace tavorin {

namespace {

// Engine text as the terminal shows it, quoted; bytes that are no Shift-JIS as \xNN.
std::string shown(const std::string& sjis) {
  // Converting first means the loop below runs over UTF-8, whose bytes of 0x80 and above match
  // none of the escape cases and pass through whole, so a multi-byte character is never split by
  // an escape.
  std::string text = platform::sjis_to_utf8(sjis);
  std::string out = "\"";
  for (char c : text) {
    // Escaping the quote and the backslash keeps the closing quote unambiguous and tells a real
    // control byte from text that merely spells one: a tab prints as \x09, while a typed backslash
    // before x09 prints doubled.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The longest result, such as \x1f, takes four characters and the terminating zero, so eight
      // bytes are enough.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The attribute sits on a separate declaration because GCC does not accept it after the declarator
// of a definition. It makes the compiler check the arguments from the second on against the
// format, which matters here since size_t values need %zu and strings need c_str().
void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
}

// The caller passes the start value, so the filter is only as right as the constants at the call
// sites. With a start value of -1, as for ruby_w, a stored 0 counts as a difference and is
// printed.
void int_field(const ReportOptions& o, const char* name, int value, int start_value) {
  if (o.every_field || value != start_value) line("  %s = %d", name, value);
}

// Empty is the start value of every text printed through here. The temporary that shown returns
// lives until the whole call to line has finished, so its c_str() stays valid while printing.
void string_field(const ReportOptions& o, const char* name, const std::string& value) {
  if (o.every_field || !value.empty()) line("  %s = %s", name, shown(value).c_str());
}

// The raw line and colon count are printed in any case; turning them into a file and line needs
// the script itself, so without a game the function stops after the first line.
void print_position(const SaveState& s, const GameShape& shape) {
  line("position: line %d of the script (counted from 0), after %d ':'", s.line, s.colons);
  if (!shape.from_game) return;
  // A negative result means the pair matches no place in the script, and it must be ruled out
  // before the value is used as an offset below.
  int at = saved_position_in_script(s.line, s.colons);
  if (at < 0) {
    line("  the game's script has no such place: loading this file fails");
    return;
  }
  ScriptLocation where = locate_position(at);
  int end = end_of_line(at);
  // Both offsets index the global script image, so it has to hold the same game's script by now.
  // The length is end minus at: the output starts at the saved position, not at the beginning of
  // its line.
  std::string rest = script.ScriptImage.substr(at, end - at);
  line("  %s:%d: %s", where.file.c_str(), where.line, shown(rest).c_str());
}

// Geometry, colours and the window effect are printed whatever their values; the fields that go
// through int_field and string_field appear only when changed or when every field is asked for.
void print_window(const SaveState& s, const ReportOptions& o) {
  line("text window:");
  line("  text_x, text_y = %d, %d; columns x lines = %d x %d", s.text_x, s.text_y, s.columns,
       s.lines);
  line("  font_w x font_h = %d x %d; pitch_x, pitch_y = %d, %d", s.font_w, s.font_h, s.pitch_x,
       s.pitch_y);
  line("  window (%d, %d)-(%d, %d), win_color = %d, speed = %d", s.win_x1, s.win_y1, s.win_x2,
       s.win_y2, s.win_color, s.speed);
  line("  text colour (red, green, blue) = %d, %d, %d; bold = %d, shadow = %d", s.text_red,
       s.text_green, s.text_blue, s.bold, s.shadow);
  string_field(o, "window_image", s.window_image);
  line("  window_effect = %d (%d ms)", s.window_effect, s.window_effect_ms);
  string_field(o, "window_effect_mask", s.window_effect_mask);
  int_field(o, "textmode", s.textmode, 1);
  int_field(o, "erase_mode", s.erase_mode, 1);
  int_field(o, "erase_keep_standing", s.erase_keep_standing, 0);
  int_field(o, "page_text_length", s.page_text_length, 0);
  int_field(o, "ruby_on", s.ruby_on, 0);
  int_field(o, "ruby_w", s.ruby_w, -1);
  int_field(o, "ruby_h", s.ruby_h, -1);
  string_field(o, "ruby_face", s.ruby_face);
  for (int n = 0; n < 2; ++n)
    line("  cursor %d: %s, %s (%d, %d)", n,
         s.cursor_image[n].empty() ? "the default picture" : shown(s.cursor_image[n]).c_str(),
         s.cursor_relative[n] ? "after the text" : "at", s.cursor_x[n], s.cursor_y[n]);
}

void print_scene(const SaveState& s, const ReportOptions& o) {
  line("scene:");
  line("  background = %s", shown(s.background).c_str());
  // The order must match the indexes of s.standing: 0 is left, 1 centre, 2 right.
  static const char* const kPlaces[3] = {"left", "centre", "right"};
  for (int k = 0; k < 3; ++k) {
    const SavedStanding& st = s.standing[k];
    // The picture name alone decides: a place with coordinates or a cell but no picture stays out
    // of the short report.
    if (o.every_field || !st.image.empty())
      line("  standing %s = %s at (%d, %d), cell %d", kPlaces[k], shown(st.image).c_str(), st.x,
           st.y, st.cell);
  }
  for (int n = 0; n < kSpriteCount; ++n) {
    const SavedSprite& sp = s.sprites[n];
    // As with the standing pictures, an empty name hides the entry, but a hidden sprite that has a
    // picture is still listed and marked hidden.
    if (o.every_field || !sp.image.empty())
      line("  sprite %d = %s at (%d, %d), %s, cell %d", n, shown(sp.image).c_str(), sp.x, sp.y,
           sp.visible ? "visible" : "hidden", sp.cell);
  }
  int_field(o, "all_sprites_hidden", s.all_sprites_hidden, 0);
  string_field(o, "button_image", s.button_image);
}

void print_variables(const SaveState& s, const ReportOptions& o) {
  // The one index i serves both lists, so str_vars must be at least as long as num_vars. In the
  // formats below, %% prints the percent sign of a number variable: index 12 holding 5 gives "%12
  // = 5".
  line("variables (%zu below the first global one):", s.num_vars.size());
  for (size_t i = 0; i < s.num_vars.size(); ++i) {
    if (o.every_field || s.num_vars[i] != 0) line("  %%%zu = %d", i, s.num_vars[i]);
    if (o.every_field || !s.str_vars[i].empty())
      line("  $%zu = %s", i, shown(s.str_vars[i]).c_str());
  }
  for (size_t a = 0; a < s.arrays.size(); ++a)
    for (size_t e = 0; e < s.arrays[a].size(); ++e)
      if (o.every_field || s.arrays[a][e] != 0)
        line("  array %zu (in declaration order), element %zu = %d", a, e, s.arrays[a][e]);
  // Each entry brings its own leading space, so an empty stack prints nothing after the colon.
  std::string stack;
  for (int entry : s.call_stack) stack += " " + std::to_string(entry);
  line("  call_stack (%zu entries, from the bottom):%s", s.call_stack.size(), stack.c_str());
}

void print_music(const SaveState& s, const ReportOptions& o) {
  line("music:");
  string_field(o, "midi", s.midi);
  int_field(o, "midi_loop", s.midi_loop, 0);
  string_field(o, "wave", s.wave);
  int_field(o, "wave_loop", s.wave_loop, 0);
  // Here -1 is the start value, so track 0 is reported like any other number.
  int_field(o, "cd_track", s.cd_track, -1);
  int_field(o, "cd_loop", s.cd_loop, 0);
  string_field(o, "bgm", s.bgm);
  int_field(o, "bgm_loop", s.bgm_loop, 0);
  int_field(o, "bgm_resume", s.bgm_resume, 0);
  string_field(o, "loopbgm_intro", s.loopbgm_intro);
  string_field(o, "loopbgm_loop", s.loopbgm_loop);
}

void print_settings(const SaveState& s, const ReportOptions& o) {
  line("settings:");
  // For the fields with start value 1 it is a stored 0 that shows up in the short report.
  int_field(o, "rclick_enabled", s.rclick_enabled, 1);
  int_field(o, "menu_speed_index", s.menu_speed_index, 1);
  int_field(o, "lookback_on", s.lookback_on, 1);
  int_field(o, "effect_speed", s.effect_speed, 0);
  const ScreenEffectFields& f = s.screen_effects;
  int_field(o, "monocro", f.monocro, 0);
  // The colour is stored and printed as blue, green, red, the reverse of the text colour in the
  // window section.
  if (o.every_field || f.monocro)
    line("  mono colour (blue, green, red) = %d, %d, %d", f.mono_blue, f.mono_green, f.mono_red);
  int_field(o, "nega", f.nega, 0);
  for (int b = 0; b < kSavedBars; ++b) {
    // The whole row is compared with a value-initialised one, so a single changed number is enough
    // to print all seven.
    const auto& v = f.bars[b];
    if (o.every_field || v != decltype(f.bars)::value_type{})
      line("  bar %d = %d, %d, %d, %d, %d, %d, %d", b, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
  }
  for (int n = 0; n < kSavedNumbers; ++n) {
    const auto& v = f.numbers[n];
    if (o.every_field || v != decltype(f.numbers)::value_type{})
      line("  number display %d = %d, %d, %d, %d, %d, %d", n, v[0], v[1], v[2], v[3], v[4], v[5]);
  }
}

void print_log(const SaveState& s) {
  line("lookback log: %zu pages, oldest first", s.log_pages.size());
  // Pages are numbered back from the newest: of three pages the oldest prints as page 3 and the
  // last as page 1.
  for (size_t k = 0; k < s.log_pages.size(); ++k)
    line("  page %zu = %s", s.log_pages.size() - k, shown(s.log_pages[k]).c_str());
}

std::string field_name(const SaveField& f) {
  std::string name = f.name;
  // A negative index marks a field that is not part of a list; index 0 is a real element and
  // prints as [0].
  if (f.index >= 0) name += "[" + std::to_string(f.index) + "]";
  return name;
}

}  // namespace

// The sections are printed even for a broken file, from whatever state the reading produced, and
// the verdict on the file comes last. The cut and damaged checks are independent, so both messages
// can appear. Without a game, the note about assumed variables comes before the sections that
// depend on that assumption.
void print_report(const std::string& file, size_t size, const SaveReading& reading,
                  const GameShape& shape, const ReportOptions& options) {
  const SaveState& s = reading.state;
  line("%s: %zu bytes, format version %d", file.c_str(), size, s.version);
  if (!shape.from_game)
    line("(without --game: %d variables below the first global one and no arrays assumed)",
         shape.local_variables);
  print_position(s, shape);
  print_window(s, options);
  print_scene(s, options);
  print_variables(s, options);
  print_music(s, options);
  print_settings(s, options);
  print_log(s);
  if (reading.cut)
    line(
        "the file ends in %s at byte %zu: from there on every number reads as 0 and every text "
        "as empty",
        field_name(reading.cut_at).c_str(), reading.cut_at.offset);
  if (reading.damaged)
    line(
        "damaged: %s holds what no saved game can (loading it fails with "
        "\"セーブデータが壊れています。\")",
        field_name(reading.damaged_at).c_str());
}

}  // namespace tavorin
