// The tests' own scratch folder: made whole or not at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "scratch_folder.h"

namespace tavorin {

namespace {

TEST(ScratchFolder, AFolderThatCannotBeMadeFailsTheTest) {
  const char* kept = std::getenv("TMPDIR");
  std::optional<std::string> old = kept ? std::optional<std::string>(kept) : std::nullopt;
  // Not even root can make a folder in /proc.
  setenv("TMPDIR", "/proc", 1);
  EXPECT_THROW(ScratchFolder(), std::runtime_error);
  if (old)
    setenv("TMPDIR", old->c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(ScratchFolder, GoesWithItsContents) {
  std::string path;
  {
    ScratchFolder folder;
    path = folder.path();
    folder.write("a/b/c.txt");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::temp_directory_path());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

}  // namespace tavorin
