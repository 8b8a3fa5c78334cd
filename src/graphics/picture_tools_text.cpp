// The picture tools that draw text: font2bmp (a table of every double-byte character)
// and createdummy (a stand-in picture that names the file it stands for).
#include <string>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "graphics/bmp_writer.h"
#include "graphics/picture_text.h"
#include "graphics/picture_tools.h"
#include "graphics/surface.h"
#include "platform/display.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// Draws text into fresh 24-bit surfaces and writes them out as BMP files. The table command walks
// 60 lead bytes by 188 trail bytes, one cell per code, showing progress in the window title, and
// writes the file only after the last line. The other command draws its operand on a white picture
// and then uses the same operand as the file name.
constexpr int kLeadBytes = 60;    // 0x81–0x9F and 0xE0–0xFC
constexpr int kTrailBytes = 188;  // 0x40–0xFB

unsigned char lead_byte(int line) {
  return static_cast<unsigned char>(line < 31 ? 0x81 + line : 0xE0 + line - 31);
}

void cmd_font2bmp() {
  const std::string face = read_string_operand();
  expect_comma();
  const int w = read_int_expr();
  expect_comma();
  const int h = read_int_expr();
  Surface table;
  if (w <= 0 || h <= 0 ||
      !within_picture_cap(static_cast<long long>(w) * kTrailBytes,
                          static_cast<long long>(h) * kLeadBytes, 24))
    return;
  if (!surface_create(table, w * kTrailBytes, h * kLeadBytes, 24)) return;
  // The pen moves by half widths, so an odd w loses a pixel: 25 gives a half width of 12 and glyph
  // cells of 24, while table columns stay 25 apart. A w of 1 gives 0, hence no font.
  PictureFont font = open_picture_font(face, w / 2, h, false);
  for (int line = 0; line < kLeadBytes; ++line) {
    platform::set_window_title(format_message(sjis("作業中:%d行目/60").c_str(), line + 1));
    for (int column = 0; column < kTrailBytes; ++column) {
      // The trail range is walked without a gap, so 0x7F, which is no valid trail byte, still
      // takes column 63.
      const char code[3] = {static_cast<char>(lead_byte(line)), static_cast<char>(0x40 + column),
                            0};
      draw_picture_text(table, font, std::string_view(code, 2), static_cast<long long>(column) * w,
                        static_cast<long long>(line) * h, 0xFFFFFF, 0);
    }
  }
  platform::set_window_title(sjis("終了"));
  write_bmp(table.dib, "testfont.bmp", "font2bmp");
}

void cmd_createdummy() {
  const std::string file = read_string_operand();
  Surface picture;
  if (!surface_create(picture, 640, 480, 24)) return;
  surface_fill(picture, 0, 0, 640, 480, 0xFFFFFF);
  PictureFont font = open_picture_font(sjis("ＭＳ ゴシック"), 50, 100, true);
  // At 50 per single-byte character, 12 fit whole into the 640 pixels; the rest of a longer name
  // is clipped.
  draw_picture_text(picture, font, file, 0, 180, 0x000000, 0xFFFFFF);
  write_bmp(picture.dib, file, "createdummy");
}

}  // namespace

void register_text_picture_tool_commands() {
  register_commands({
      {"font2bmp", cmd_font2bmp},
      {"createdummy", cmd_createdummy},
  });
}

}  // namespace tavorin
