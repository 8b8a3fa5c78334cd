// Commands of the line layout: writing direction and ruby.
#include "engine/readers.h"
#include "engine/script_image.h"
#include "text/text_commands.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

void cmd_tateyoko() {
  TextWindow& w = text_window;
  w.vertical_next = read_int_expr();
  if (w.cur_col == 0 && w.cur_line == 0) w.vertical = w.vertical_next;
}

// rubyon steps over ':' and ';' after its name too, so "rubyon:" and "rubyon ;" take
// the defaults.
void cmd_rubyon() {
  TextSettings& t = text_settings;
  t.ruby_on = true;
  for (unsigned char b = script_byte(); b == ' ' || b == '\t' || b == ':' || b == ';';
       b = script_byte())
    ++script.ScriptPos;
  unsigned char b = script_byte();
  if (b == '\n' || b == '\r' || b == 0) {
    t.ruby_w = t.ruby_h = -1;
    t.ruby_face.clear();
    return;
  }
  t.ruby_w = read_int_expr();
  expect_comma();
  t.ruby_h = read_int_expr();
  skip_blanks();
  if (script_byte() == ',') {
    expect_comma();
    t.ruby_face = read_string_operand();
  } else {
    t.ruby_face.clear();
  }
}

void cmd_rubyoff() { text_settings.ruby_on = false; }

}  // namespace

void register_layout_commands() {
  register_commands({{"tateyoko", cmd_tateyoko}, {"rubyon", cmd_rubyon}, {"rubyoff", cmd_rubyoff}});
}

}  // namespace tavorin
