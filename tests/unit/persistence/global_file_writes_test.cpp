// Writing the files kept across runs: the writer thread makes them as they stood when
// they were written, a write that failed is made again at the next chance although
// nothing changed, and the plain path writes them before it returns.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "persistence/global_files.h"
#include "persistence/persistence.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

class GlobalFileWrites : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(game.path(), error)) << error;
    script.GlobalBorder = 4095;
    global_files.global_save_on = true;
  }
  void TearDown() override {
    platform::finish_file_writes();
    platform::failed_file_writes();
    global_files.global_save_on = false;
    script.GlobalBorder = 200;
    plain_paths = false;
    fs::current_path("/");
  }
  ScratchFolder game;
};

TEST_F(GlobalFileWrites, HoldTheStateOfTheirMomentAndAreWrittenAgainAfterAFailure) {
  // A folder in the place of the settings file: replacing it fails.
  fs::create_directories(game / "envdata/inside");
  vars.NumVars[4095] = 1;
  vars.StrVars[4095] = "a";
  write_global_files();
  vars.NumVars[4095] = 2;  // after the write: not in the file
  platform::finish_file_writes();
  EXPECT_EQ(read_file(game / "gloval.sav"), std::string("\1\0\0\0a\0", 6));
  EXPECT_TRUE(fs::is_directory(game / "envdata"));

  fs::remove_all(game / "envdata");
  vars.NumVars[4095] = 1;
  write_global_files();  // nothing changed, but the settings file is still missing
  platform::finish_file_writes();
  EXPECT_EQ(read_file(game / "envdata"), envdata_bytes(current_envdata()));
  EXPECT_EQ(read_file(game / "gloval.sav"), std::string("\1\0\0\0a\0", 6));
}

TEST_F(GlobalFileWrites, PlainPathWritesBeforeItReturns) {
  plain_paths = true;
  vars.NumVars[4095] = 3;
  vars.StrVars[4095] = "";
  write_global_files();
  EXPECT_EQ(read_file(game / "gloval.sav"), std::string("\3\0\0\0\0", 5));
  EXPECT_EQ(read_file(game / "envdata"), envdata_bytes(current_envdata()));
}

}  // namespace

}  // namespace tavorin
