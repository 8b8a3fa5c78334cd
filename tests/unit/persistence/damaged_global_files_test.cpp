// The files kept across runs come from outside: whatever their bytes, reading them gives
// the defaults or what could be read, never a crash, a huge allocation or a name longer
// than a sane cap.
#include <gtest/gtest.h>

#include <string>

#include "engine/script_image.h"
#include "engine/variables.h"
#include "persistence/global_files.h"

namespace tavorin {

namespace {

// Takes ints so that numbers and letters can stand in one list; each is cut to its low byte, so -2
// becomes 0xFE.
std::string bytes_of(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The form of one log entry: each byte of the name is XORed with 0xDD, while the quotes around it
// stay plain. 'A', 0x41, becomes 0x9C.
std::string masked_entry(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ 0xDD));
  return out + "\"";
}

struct LogCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;
};

TEST(DamagedGlobalFiles, NameLogsGiveWhatCouldBeRead) {
  const std::string ab = masked_entry("A.BMP") + masked_entry("B.BMP");
  // The count is only an upper limit, and reading stops at the first entry that is not well
  // formed. A count of 10 with two entries gives both, a count of 1 gives the first. Bytes before
  // an opening quote are not skipped, so "xx" gives no names, and a name that differs only in case
  // is not added twice.
  const LogCase cases[] = {
      {"empty", "", {}},
      {"count only", "3\n", {}},
      {"garbage", "\x01\x02zz\"\"\"", {}},
      {"negative count", "-5\n" + ab, {}},
      {"huge count, two entries", "99999999999999999999\n" + ab, {"A.BMP", "B.BMP"}},
      {"count beyond the entries", "10\n" + ab, {"A.BMP", "B.BMP"}},
      {"count below the entries", "1\n" + ab, {"A.BMP"}},
      {"no closing quote", "2\n" + masked_entry("A.BMP") + "\"\x9c", {"A.BMP"}},
      {"no opening quote", "2\nxx" + ab, {}},
      {"doubled names", "3\n" + ab + masked_entry("a.bmp"), {"A.BMP", "B.BMP"}},
      {"an empty name", "1\n\"\"", {""}},
  };
  for (const LogCase& c : cases) {
    NameLog log("t.dat");
    log.read(c.bytes);
    EXPECT_EQ(log.names(), c.names) << c.what;
  }
}

TEST(DamagedGlobalFiles, ALongNameIsCut) {
  NameLog log("t.dat");
  log.read("1\n" + masked_entry(std::string(100000, 'X')));
  ASSERT_EQ(log.count(), 1u);
  EXPECT_EQ(log.names()[0].size(), 4096u);
}

TEST(DamagedGlobalFiles, NameLogBytesReadBack) {
  NameLog log("t.dat");
  log.add("sub/a.bmp");
  // The same name as the line above once letters are made upper case and slashes turned into
  // backslashes, so the log counts 2 names and not 3.
  log.add("SUB\\A.BMP");
  log.add("b");
  EXPECT_EQ(log.bytes(), "2\n" + masked_entry("SUB\\A.BMP") + masked_entry("B"));
  EXPECT_TRUE(log.contains("Sub/A.bmp"));
  NameLog again("t.dat");
  again.read(log.bytes());
  EXPECT_EQ(again.names(), log.names());
}

TEST(DamagedGlobalFiles, SettingsFileGivesZerosAndEmptyStrings) {
  struct Case {
    const char* what;
    std::string bytes;
    int fullscreen, text_speed;
    std::string face;
    int automode;
  };
  // A number with fewer than 4 bytes left reads as 0, not as the part that is there: {1, 0} gives
  // 0. A string without its closing zero keeps what was read, as "ab" does.
  const Case cases[] = {
      {"empty", "", 0, 0, "", 0},
      {"short int", bytes_of({1, 0}), 0, 0, "", 0},
      {"two ints and a piece", bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 2}), 1, 0, "", 0},
      {"face without its end", bytes_of({0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'}),
       0, 2, "ab", 0},
  };
  for (const Case& c : cases) {
    Envdata s = read_envdata(c.bytes);
    EXPECT_EQ(s.fullscreen, c.fullscreen) << c.what;
    EXPECT_EQ(s.text_speed, c.text_speed) << c.what;
    EXPECT_EQ(s.face, c.face) << c.what;
    EXPECT_EQ(s.automode_speed, c.automode) << c.what;
    EXPECT_TRUE(s.save_folder.empty()) << c.what;
  }
  // A megabyte without a single zero byte, so no string in it ever ends and only the cap of 4096
  // stops the face name.
  Envdata garbage = read_envdata(std::string(1 << 20, '\x7f'));
  EXPECT_LE(garbage.face.size(), 4096u);
}

TEST(DamagedGlobalFiles, SettingsRoundTrip) {
  Envdata s;
  s.fullscreen = 1;
  s.text_speed = 2;
  s.face = "face";
  s.cd_drive = "D:\\";
  s.bgm_attenuation = 40;
  s.save_folder = "saves";
  s.automode_speed = 99999;
  Envdata back = read_envdata(envdata_bytes(s));
  EXPECT_EQ(back.fullscreen, 1);
  EXPECT_EQ(back.text_speed, 2);
  EXPECT_EQ(back.face, "face");
  EXPECT_EQ(back.cd_drive, "D:\\");
  EXPECT_EQ(back.bgm_attenuation, 40);
  EXPECT_EQ(back.save_folder, "saves");
  EXPECT_EQ(back.automode_speed, 99999);
  // Eleven numbers of 4 bytes, then "face", "D:\" and "saves", each with its closing zero: 44 + 5
  // + 4 + 6 = 59 bytes.
  EXPECT_EQ(envdata_bytes(s).size(), 11u * 4 + 5 + 4 + 6);
}

TEST(DamagedGlobalFiles, GlobalVariablesShortFileLeavesTheRestZero) {
  // Leaves just variables 4094 and 4095 global, so the whole file can be written out by hand.
  script.GlobalBorder = 4094;
  // Old values in both variables, to show that reading also clears the one the file does not
  // reach.
  vars.NumVars[4094] = 7;
  vars.StrVars[4094] = "x";
  vars.NumVars[4095] = 9;
  vars.StrVars[4095] = "y";
  read_global_variables(bytes_of({5, 0, 0, 0, 'a', 'b'}));
  EXPECT_EQ(vars.NumVars[4094], 5);
  EXPECT_EQ(vars.StrVars[4094], "ab");
  EXPECT_EQ(vars.NumVars[4095], 0);
  EXPECT_EQ(vars.StrVars[4095], "");
  vars.NumVars[4095] = -2;
  vars.StrVars[4095] = "z";
  // Each variable is its number, low byte first, then its text and a zero. The number -2 is the
  // bytes FE FF FF FF, written here as -2, -1, -1, -1.
  EXPECT_EQ(global_variables_bytes(), bytes_of({5, 0, 0, 0, 'a', 'b', 0, -2, -1, -1, -1, 'z', 0}));
  // The border is global state, so it is set to 200 for the tests that follow in this process.
  script.GlobalBorder = 200;
}

}  // namespace

}  // namespace tavorin
