// gettag: the bracketed tag at the start of a text line, read inside the pretextgosub
// routine into string and numeric variables.
#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"
#include "text/text_commands.h"

namespace tavorin {

namespace {

unsigned char image_byte(int p) {
  return p >= 0 && p < static_cast<int>(script.ScriptImage.size())
             ? static_cast<unsigned char>(script.ScriptImage[p])
             : 0;
}

// The end of the element starting at p: the next '/', ']' or NUL, double-byte aware;
// a tag never runs on past the end of its line.
int element_end(int p) {
  for (;;) {
    unsigned char b = image_byte(p);
    if (b == 0 || b == '/' || b == ']' || b == '\n') return p;
    p += platform::is_sjis_lead(b) && image_byte(p + 1) ? 2 : 1;
  }
}

// The element read as an integer expression that ends where the element ends.
int element_value(int begin, int end) {
  if (end >= static_cast<int>(script.ScriptImage.size())) return 0;
  char saved = script.ScriptImage[end];
  int resume = script.ScriptPos;
  script.ScriptImage[end] = '\0';
  script.ScriptPos = begin;
  int value = read_int_expr();
  script.ScriptImage[end] = saved;
  script.ScriptPos = resume;
  return value;
}

void cmd_gettag() {
  if (calls.depth <= 0 || calls.CallStack[calls.depth - 1] <= 0)
    report_error(platform::sjis("スタックエラー"),
                 platform::sjis("gettagはpretextgosubサブルーチンの中でしか使えません。"));
  int& position = calls.CallStack[calls.depth - 1];
  bool tagged = image_byte(position) == '[';
  int p = position + (tagged ? 1 : 0);
  bool ended = !tagged;
  for (bool first = true;; first = false) {
    if (!first) {
      skip_blanks();
      if (script_byte() != ',') break;
      expect_comma();
    }
    skip_blanks();
    unsigned char sigil = script_byte();
    if (sigil != '$' && sigil != '%')
      report_error(platform::sjis("エラー"), platform::sjis("gettag指定が間違っています。"));
    int end = ended ? p : element_end(p);
    if (sigil == '$') {
      int n = read_str_var_target(platform::sjis("gettag指定が間違っています。").c_str());
      store_str_var(n, ended ? std::string() : script.ScriptImage.substr(p, end - p));
    } else {
      int n = read_num_var_target(platform::sjis("gettag指定が間違っています。").c_str());
      num_var(n) = ended ? 0 : element_value(p, end);
    }
    if (ended) continue;
    if (image_byte(end) == '/') {
      p = end + 1;
    } else {
      p = end;
      ended = true;
    }
  }
  if (!tagged) return;
  p = element_end(p);
  while (image_byte(p) == '/') p = element_end(p + 1);
  while (image_byte(p) == ']') ++p;
  position = p;
}

}  // namespace

void register_gettag_command() { register_commands({{"gettag", cmd_gettag}}); }

}  // namespace tavorin
