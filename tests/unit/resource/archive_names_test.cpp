// Names as the archives store them, and the parts the open chain takes from a name.
#include <gtest/gtest.h>

#include "resource/archive_names.h"

namespace tavorin {

namespace {

// ア is 83 41, ソ is 83 5C and 表 is 95 5C in Shift-JIS.
const std::string kA = "\x83\x41", kSo = "\x83\x5C", kHyo = "\x95\x5C";

TEST(ArchiveNames, Normalisation) {
  EXPECT_EQ(normalise_archive_name("BG/Title.BMP"), "bg\\title.bmp");
  // Every byte is lower-cased, the second byte of ア too, as the packer does.
  EXPECT_EQ(normalise_archive_name("BG/" + kA), "bg\\\x83\x61");
  EXPECT_EQ(slashes_to_backslashes("Se/A.wav"), "Se\\A.wav");
}

TEST(ArchiveNames, BaseNamesAndFoldersKeepDoubleByteCharacters) {
  struct Case {
    std::string name, base;
  } cases[] = {
      {"se\\a.wav", "a.wav"}, {"voice/a.wav", "a.wav"},
      {"a.wav", "a.wav"},     {"bg\\" + kSo + ".bmp", kSo + ".bmp"},
      {kHyo, kHyo},           {"dir\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(base_name(c.name), c.base) << c.name;
  EXPECT_EQ(without_trailing_backslash("data\\"), "data");
  EXPECT_EQ(without_trailing_backslash("data"), "data");
  EXPECT_EQ(without_trailing_backslash("data\\" + kHyo), "data\\" + kHyo);
  EXPECT_FALSE(is_usable_base_name(""));
  EXPECT_FALSE(is_usable_base_name(".."));
  EXPECT_TRUE(is_usable_base_name("..a"));
}

}  // namespace

}  // namespace tavorin
