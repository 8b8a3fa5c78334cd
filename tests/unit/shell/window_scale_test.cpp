// The window's scale: the screen menu's items, the game's settings and the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"
#include "scratch_folder.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/options.h"
#include "shell/window_proc.h"
#include "shell/window_scale.h"

namespace tavorin {

namespace {

class WindowScale : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::init_for_tests();
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(game_.path(), error)) << error;
    start_options = StartOptions{};
    app = AppContext{};
    app.menu = build_default_menu();
    platform::set_window_menu(app.menu);
    platform::set_window_scale(1);
  }
  void TearDown() override {
    start_options = StartOptions{};
    unsetenv("XDG_DATA_HOME");
    std::filesystem::current_path("/");
  }
  static void command(int number) { run_menu_command(number); }
  static bool checked(int number) { return platform::menu_is_checked(app.menu, number); }
  std::string settings() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.path()))
      if (entry.path().filename() == "tavorin-settings.ini") return read_file(entry.path());
    return "";
  }

  ScratchFolder data_, game_;
};

struct ScaleItemCase {
  int command;
  int scale;
  const char* kept_line;
};

TEST_F(WindowScale, AScaleItemSetsTheScaleTicksItAloneAndIsKeptForTheGame) {
  const ScaleItemCase cases[] = {{CMD_SCALE_2, 2, "scale=2\n"},
                                 {CMD_SCALE_3, 3, "scale=3\n"},
                                 {CMD_SCALE_FIT, platform::kScaleToFit, "scale=fit\n"},
                                 {CMD_SCALE_1, 1, "scale=1\n"}};
  for (const ScaleItemCase& c : cases) {
    command(c.command);
    EXPECT_EQ(platform::window_scale(), c.scale) << c.kept_line;
    for (int item : {CMD_SCALE_1, CMD_SCALE_2, CMD_SCALE_3, CMD_SCALE_FIT})
      EXPECT_EQ(checked(item), item == c.command) << c.kept_line << " item " << item;
    EXPECT_NE(settings().find(c.kept_line), std::string::npos) << settings();
  }
  EXPECT_TRUE(checked(CMD_WINDOW));  // the screen mode is another matter
}

// One settings file holds every setting of the game: a new scale replaces the old
// line and leaves the player's answer about programs as it was.
TEST_F(WindowScale, TheKeptScaleLivesBesideTheOtherSettings) {
  platform::remember_game_setting("programs", "yes");
  command(CMD_SCALE_2);
  command(CMD_SCALE_FIT);
  std::string text = settings();
  EXPECT_EQ(text.find("scale=2"), std::string::npos) << text;
  EXPECT_NE(text.find("scale=fit\n"), std::string::npos) << text;
  EXPECT_EQ(platform::game_setting("programs"), "yes");
  EXPECT_EQ(platform::game_setting("scale"), "fit");
}

TEST_F(WindowScale, TheStartScaleIsTheCommandLinesThenTheKeptOneThenTheDesktops) {
  apply_start_scale();
  EXPECT_EQ(platform::window_scale(), platform::desktop_scale());  // nothing chosen yet
  EXPECT_TRUE(checked(CMD_SCALE_1));
  EXPECT_EQ(settings(), "");  // the desktop's scale is no choice of the player's

  platform::remember_game_setting("scale", "3");
  apply_start_scale();
  EXPECT_EQ(platform::window_scale(), 3);
  EXPECT_TRUE(checked(CMD_SCALE_3));

  start_options.scale = platform::kScaleToFit;
  apply_start_scale();
  EXPECT_EQ(platform::window_scale(), platform::kScaleToFit);
  EXPECT_TRUE(checked(CMD_SCALE_FIT));
  EXPECT_EQ(platform::game_setting("scale"), "3");  // the command line holds for the run alone

  start_options.scale.reset();
  platform::remember_game_setting("scale", "4");  // not a scale: the desktop's again
  apply_start_scale();
  EXPECT_EQ(platform::window_scale(), 1);
}

TEST(WindowScaleText, OnlyTheFourFormsAreScales) {
  EXPECT_EQ(parse_window_scale("1"), 1);
  EXPECT_EQ(parse_window_scale("2"), 2);
  EXPECT_EQ(parse_window_scale("3"), 3);
  EXPECT_EQ(parse_window_scale("fit"), platform::kScaleToFit);
  for (const char* other : {"", "0", "4", "FIT", " 2", "2 ", "1.5", "-1"})
    EXPECT_EQ(parse_window_scale(other), std::nullopt) << other;
}

}  // namespace

}  // namespace tavorin
