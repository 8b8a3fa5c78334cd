// The define-block commands of image loading, run from a script line.
#include <gtest/gtest.h>

#include <climits>

#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/image_loader.h"

namespace tavorin {

namespace {

void run_define_line(const std::string& line) {
  load_script_from_text(line + "\n");
  script.ScriptPos = 0;
  dispatch_command(read_word(), 1);
}

// The advances are sums of script values, which wrap as the script's arithmetic does.
TEST(PictureCommands, SpfontAdvancesAreTheSizesPlusTheSpacings) {
  run_define_line("spfont \"x\",24,20,2,-4,1,0");
  EXPECT_EQ(pictures.sprite_font.advance_x, 26);
  EXPECT_EQ(pictures.sprite_font.advance_y, 16);
  run_define_line("spfont \"x\",2147483647,16,1,0,0,0");
  EXPECT_EQ(pictures.sprite_font.advance_x, INT_MIN);
  pictures = PictureSettings{};
}

}  // namespace

}  // namespace tavorin
