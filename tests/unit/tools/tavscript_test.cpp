// tools/tavscript run as authors run it: where the encoded file goes, decoding that
// never overwrites by accident, and files that are not scripts.
#include "engine/script_keys.h"
#include "tool_run.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

// Writes small scripts into the scratch folder, runs tavscript on them and compares the resulting
// files byte for byte with text encoded here. The encoding is an XOR of each byte with one key, so
// the same function would also undo it. Encoding is tested for where its output goes, decoding for
// when it refuses to write. Paths are relative to the scratch folder that ToolTest makes current.
std::string encoded(std::string text, uint8_t key) {
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return text;
}

using Tavscript = ToolTest;

TEST_F(Tavscript, EncodeWritesIntoTheGameFolderUnlessToldWhere) {
  // One file has CRLF line ends and the other LF. The expected text has LF alone, with a blank
  // line where the first file meets the second.
  write("game/0.txt", "*define\r\ngame\r\n");
  write("game/1.txt", "*start\nend\n");
  // The files joined as the engine joins them: text mode, one newline after each.
  const std::string joined = "*define\ngame\n\n*start\nend\n";

  ToolRun into_folder = run("tavscript", "encode game");
  ASSERT_EQ(into_folder.status, 0) << into_folder.err;
  EXPECT_EQ(read("game/tavotxt.dat"), encoded(joined, kDatScriptKey));
  // The current folder is the parent of game, so a file here would mean the output went to where
  // the tool was run.
  EXPECT_FALSE(fs::exists("tavotxt.dat"));
  EXPECT_NE(into_folder.out.find("game/tavotxt.dat"), std::string::npos) << into_folder.out;

  ASSERT_EQ(run("tavscript", "encode --zat game").status, 0);
  EXPECT_EQ(read("game/tavotxt.zat"), encoded(joined, kZatScriptKey));

  ASSERT_EQ(run("tavscript", "encode -o elsewhere.dat game").status, 0);
  EXPECT_EQ(read("elsewhere.dat"), encoded(joined, kDatScriptKey));

  // One text file: the encoded file goes beside it.
  ASSERT_EQ(run("tavscript", "encode game/1.txt").status, 0);
  // The first encode left a file of this name, so this also shows that encode replaces its output
  // without --force.
  EXPECT_EQ(read("game/tavotxt.dat"), encoded("*start\nend\n", kDatScriptKey));
}

TEST_F(Tavscript, DecodeOverwritesOnlyWhenForced) {
  const std::string script = "*define\ngame\n*start\nend\n";
  write("tavotxt.dat", encoded(script, kDatScriptKey));
  // Without -o, decode writes to 0.txt in the current folder, so this file stands in its way.
  write("0.txt", "the author's own text");

  ToolRun refused = run("tavscript", "decode tavotxt.dat");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(read("0.txt"), "the author's own text");

  ASSERT_EQ(run("tavscript", "decode --force tavotxt.dat").status, 0);
  EXPECT_EQ(read("0.txt"), script);
  // No --force is needed here, because new.txt does not exist yet.
  ASSERT_EQ(run("tavscript", "decode -o new.txt tavotxt.dat").status, 0);
  EXPECT_EQ(read("new.txt"), script);
}

TEST_F(Tavscript, DecodeTakesEitherKeyAndRefusesWhatIsNoScript) {
  // Blanks around the star and capitals in the label must still count as a define label.
  const std::string script = "; a comment\n  *  DEFINE\ngame\n*start\nend\n";
  // The third row holds the other key under a .dat name, so the key has to be found from the
  // contents. The picture row gives its length of 8, because a plain literal would end at its
  // first zero byte.
  struct Case {
    const char* name;
    std::string file;
    const char* decoded;  // nullptr: refused, nothing written
  } cases[] = {
      {"tavotxt.dat", encoded(script, kDatScriptKey), script.c_str()},
      {"tavotxt.zat", encoded(script, kZatScriptKey), script.c_str()},
      {"named_for_the_other_key.dat", encoded(script, kZatScriptKey), script.c_str()},
      {"plain_text.dat", script, nullptr},
      {"no_define.dat", encoded("*start\nend\n", kDatScriptKey), nullptr},
      {"define_not_a_label.dat", encoded("x *define\n*defines\n", kDatScriptKey), nullptr},
      {"picture.dat", std::string("BM\x36\x00\x00\x00\xff\xfe", 8), nullptr},
      {"empty.dat", "", nullptr},
  };
  for (const Case& c : cases) {
    write(c.name, c.file);
    ToolRun decode = run("tavscript", std::string("decode -o out.txt ") + c.name);
    if (c.decoded) {
      EXPECT_EQ(decode.status, 0) << c.name << ": " << decode.err;
      EXPECT_EQ(read("out.txt"), c.decoded) << c.name;
    } else {
      EXPECT_EQ(decode.status, 1) << c.name;
      EXPECT_NE(decode.err.find("not an encoded script"), std::string::npos) << decode.err;
      EXPECT_FALSE(fs::exists("out.txt")) << c.name;
    }
    // A leftover out.txt would make the next decode refuse to overwrite, and would fail the check
    // that a refused file writes nothing. Removing a file that is not there is no error.
    fs::remove("out.txt");
  }
}

}  // namespace

}  // namespace tavorin
