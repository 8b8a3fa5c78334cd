// The define-block commands of image loading and the start values of the load settings.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/int_arithmetic.h"
#include "engine/readers.h"
#include "graphics/image_loader.h"
#include "graphics/parts.h"
#include "graphics/surface.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Script commands that write into the shared `pictures` settings: the default mode, two load
// switches, the plug-in list and the sprite font. Each reads its operands from the script and
// stores them; nothing is loaded here. picture_pass_defaults puts the settings back to their start
// values, so it must run before the commands of a pass, not after them.
constexpr size_t kMaxSpiPlugins = 50;

// A word other than these three leaves the mode unchanged.
void transmode_command() {
  const std::string word = read_word();
  if (word == "leftup") pictures.DefaultTransMode = TRANS_LEFT_TOP;
  if (word == "copy") pictures.DefaultTransMode = TRANS_COPY;
  if (word == "alpha") pictures.DefaultTransMode = TRANS_ALPHA;
}

void noloaderror_command() { pictures.NoLoadError = true; }
void jpegmode_command() { pictures.JpegMode = true; }

void spi_command() {
  const std::string entry = read_string_operand();
  // Checked before the push, so the list holds at most 50 entries.
  if (pictures.SpiPlugins.size() >= kMaxSpiPlugins)
    report_error(platform::sjis("エラー"), platform::sjis("SPI設定が多すぎます。"));
  pictures.SpiPlugins.push_back(entry);
}

void spfont_command() {
  SpriteFont& f = pictures.sprite_font;
  f.face = read_string_operand();
  int values[6];
  for (int& v : values) {
    expect_comma();
    v = read_int_expr();
  }
  f.width = values[0];
  f.height = values[1];
  // The step is the size plus the extra spacing: 24 and 2 give 26.
  f.advance_x = wrapping_add(values[0], values[2]);
  f.advance_y = wrapping_add(values[1], values[3]);
  f.bold = values[4];
  f.shadow = values[5];
}

}  // namespace

void picture_pass_defaults() { pictures = PictureSettings{}; }

void picture_run_reset() {}

void register_picture_commands() {
  register_commands({
      {"transmode", transmode_command},
      {"noloaderror", noloaderror_command},
      {"jpegmode", jpegmode_command},
      {"spi", spi_command},
      {"spfont", spfont_command},
  });
}

}  // namespace tavorin
