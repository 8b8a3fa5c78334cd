// Commands of the lookback log: recording, the browser's settings, reading pages, and the
// log sprites.
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "platform/text_encoding.h"
#include "text/log_picture.h"
#include "text/lookback.h"
#include "text/lookback_hooks.h"
#include "text/text_window.h"
#include "text/window_compose.h"

namespace tavorin {

namespace {

// Reads the operands of the log commands from the script and either changes the shared `lookback`
// state, hands a page's text to a script variable, or builds a log sprite. Operands are consumed
// strictly in script order, since each reader moves script.ScriptPos on; a swapped pair of reads
// would change the syntax. The logsp family differs only in two flags passed to show_log_sprite,
// which reads its operands, fills the sprite slot and has build_log_picture draw the text.
const std::string& msg(const char* utf8) { return platform::sjis(utf8); }

// Points into ScriptImage itself, so it is good only until the position moves or the image
// changes.
const char* script_here() { return script.ScriptImage.c_str() + script.ScriptPos; }

void cmd_lookbackon() { lookback.lookback_on = true; }
void cmd_lookbackoff() { lookback.lookback_on = false; }
void cmd_lookbackflush() { reset_log(); }
void cmd_maxkaisoupage() { lookback.max_pages = read_int_expr(); }

void cmd_lookbackcolor() {
  skip_blanks();
  if (script_byte() != '#')
    report_error(msg("エラー"), msg("lookbackcolorのパラメータは#rrggbbの色指定です。"));
  int colour = read_color(script_here() + 1);
  // Reading the colour leaves the position alone; '#' and six digits are stepped over here.
  // #FF8000 becomes 255, 128, 0.
  script.ScriptPos += 7;
  skip_blanks();
  lookback.lookback_color[0] = (colour >> 16) & 255;
  lookback.lookback_color[1] = (colour >> 8) & 255;
  lookback.lookback_color[2] = colour & 255;
}

void cmd_lookbackbutton() {
  for (int k = 0; k < kLookbackArrowCount; ++k) {
    if (k) expect_comma();
    lookback.arrow_images[k] = read_string_operand();
  }
  // Loading starts after all four names are read. Setting the flag below keeps
  // load_lookback_buttons from loading them again.
  for (int k = 0; k < kLookbackArrowCount; ++k)
    load_image(lookback.arrows[k], lookback.arrow_images[k]);
  lookback.arrows_loaded = true;
}

void cmd_lookbacksp() {
  int up = read_int_expr();
  expect_comma();
  int down = read_int_expr();
  // Both numbers are checked before any setting changes; the browser later indexes the sprite
  // table with them unchecked.
  check_sprite_number(up);
  check_sprite_number(down);
  lookback.lookback_sprites = true;
  lookback.lookback_up_sprite = up;
  lookback.lookback_down_sprite = down;
}

void cmd_lookbackvoice() { lookback.lookback_voice = read_string_operand(); }

void cmd_checkpage() {
  int v = read_num_var_target(msg("checkpageの第一引数は数字変数です。").c_str());
  expect_comma();
  int n = read_int_expr();
  // With three pages stored, 3 gives 1 and 4 gives 0. Zero and negative numbers give 1 as well.
  num_var(v) = lookback.page_count() >= n ? 1 : 0;
}

void cmd_gettext() {
  int v = read_str_var_target(msg("gettextの引数は文字変数です。").c_str());
  std::string text;
  read_page(0, text);
  // Line feeds are removed here, while getlog hands the page over with them.
  std::erase(text, '\n');
  store_str_var(v, std::move(text));
}

void cmd_getlog() {
  int v = read_str_var_target(msg("getlogの第一引数は文字変数です。").c_str());
  expect_comma();
  int n = read_int_term();
  std::string text;
  read_page(n, text);  // a page that is not there gives the empty text
  store_str_var(v, std::move(text));
}

// The colours after the position: `#rrggbb` literals, white when none is given.
std::vector<int> read_log_colours() {
  std::vector<int> colours;
  while (script_byte() == ',') {
    expect_comma();
    if (script_byte() != '#') {
      colours.push_back(read_color(script_here()));  // the colour error for anything else
      script.ScriptPos += 6;
    } else {
      colours.push_back(read_color(script_here() + 1));
      script.ScriptPos += 7;
    }
    skip_blanks();
  }
  // The list is never empty, so a log sprite has at least one cell.
  if (colours.empty()) colours.push_back(0xFFFFFF);
  return colours;
}

// The font and spacing fields are read and used only when own_metrics is set.
struct LogSpriteOperands {
  int n = 0;
  std::string text;
  int x = 0, y = 0;
  bool own_metrics = false;
  int font_w = 0, font_h = 0, spacing_x = 0, spacing_y = 0;
  std::vector<int> colours;
};

LogSpriteOperands read_log_sprite(bool own_metrics) {
  LogSpriteOperands o;
  o.n = read_int_expr();
  expect_comma();
  o.text = read_string_operand();
  expect_comma();
  o.x = read_int_expr();
  expect_comma();
  o.y = read_int_expr();
  o.own_metrics = own_metrics;
  if (own_metrics) {
    expect_comma();
    o.font_w = read_int_expr();
    expect_comma();
    o.font_h = read_int_expr();
    expect_comma();
    o.spacing_x = read_int_expr();
    expect_comma();
    o.spacing_y = read_int_expr();
  }
  o.colours = read_log_colours();
  // Checked after the whole operand list is read, and before show_log_sprite uses the number as an
  // index.
  check_sprite_number(o.n);
  return o;
}

// The metrics of logsp2 hold for the drawing only.
void build_with_metrics(SpriteSlot& s, const LogSpriteOperands& o) {
  TextWindow& w = text_window;
  if (!o.own_metrics) {
    build_log_picture(s.surface, o.text, o.colours);
    return;
  }
  // build_log_picture takes its metrics from text_window, so they are swapped in for the call and
  // put back after it. Columns and lines stay the window's. A font width of 20 with spacing 2
  // gives a pitch of 22.
  const int kept[4] = {w.font_w, w.font_h, w.pitch_x, w.pitch_y};
  w.font_w = o.font_w;
  w.font_h = o.font_h;
  w.pitch_x = o.font_w + o.spacing_x;
  w.pitch_y = o.font_h + o.spacing_y;
  build_log_picture(s.surface, o.text, o.colours);
  w.font_w = kept[0];
  w.font_h = kept[1];
  w.pitch_x = kept[2];
  w.pitch_y = kept[3];
}

// The sprite is named "bklg", which saves recognise: its picture is not reloaded by name.
void show_log_sprite(bool own_metrics, bool visible) {
  hide_window_for_change(false);
  LogSpriteOperands o = read_log_sprite(own_metrics);
  SpriteSlot& s = scene.Sprites[o.n];
  // Marks the place the sprite occupied so far; this has to happen before the position and picture
  // change, or the old image would stay on screen.
  mark_sprite_dirty(o.n);
  s.x = o.x;
  s.y = o.y;
  s.name = "bklg";
  build_with_metrics(s, o);
  s.surface.name.clear();  // the next load of any image string loads it anew
  s.surface.premultiplied = true;
  s.surface.trans_mode = TRANS_ALPHA;
  s.surface.opacity = -1;
  // One cell per colour: each colour picture with the mask beside it forms one cell, so a picture
  // of 2n parts has n cells.
  s.surface.cell_count = static_cast<int>(o.colours.size());
  s.surface.cell = 0;
  s.surface.cell_step = 1;
  s.surface.cell_time = -1;  // with no cell times: never due
  s.surface.cell_times.clear();
  s.visible = visible ? 1 : 0;
  // Where it shows now is marked too, so that the next refresh brings it on screen.
  mark_sprite_dirty(o.n);
}

void cmd_logsp() { show_log_sprite(false, true); }
void cmd_logsph() { show_log_sprite(false, false); }
void cmd_logsp2() { show_log_sprite(true, true); }
void cmd_logsph2() { show_log_sprite(true, false); }

}  // namespace

void register_lookback_commands() {
  register_commands({
      {"lookbackon", cmd_lookbackon},
      {"lookbackoff", cmd_lookbackoff},
      {"lookbackflush", cmd_lookbackflush},
      {"maxkaisoupage", cmd_maxkaisoupage},
      {"lookbackcolor", cmd_lookbackcolor},
      {"lookbackbutton", cmd_lookbackbutton},
      {"lookbacksp", cmd_lookbacksp},
      {"lookbackvoice", cmd_lookbackvoice},
      {"checkpage", cmd_checkpage},
      {"gettext", cmd_gettext},
      {"getlog", cmd_getlog},
      {"logsp", cmd_logsp},
      {"logsph", cmd_logsph},
      {"logsp2", cmd_logsp2},
      {"logsph2", cmd_logsph2},
  });
}

}  // namespace tavorin
