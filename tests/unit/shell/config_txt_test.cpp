// config.txt at start-up: its one keyword, read from the file's text.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "scratch_folder.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

TEST(ConfigTxt, CdFadeOffIsALineThatBeginsWithTheWord) {
  struct Case {
    std::string text;
    bool cd_fade_off;
  } cases[] = {
      {"cdfadeoff", true},
      {"; settings\r\ncdfadeoff\r\n", true},  // on a later line too
      {"cdfadeoffset\n", true},               // the first nine characters count
      {"cdfade\n", false},
      {" cdfadeoff\n", false},
      {"settings\n\x1a\ncdfadeoff\n", false},  // read as text: 0x1A ends the text
  };
  for (const auto& c : cases) {
    ScratchFolder game;
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(game.path(), error)) << error;
    game.write("Config.TXT", c.text);
    set_cd_fade_off(false);
    read_config_txt();
    EXPECT_EQ(cd_fade_off(), c.cd_fade_off) << c.text;
    std::filesystem::current_path("/");
  }
}

}  // namespace

}  // namespace tavorin
