// tools/tavarc run as authors run it: the methods it chooses, extraction that stays in
// its folder, and verification of every entry.
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>

#include "game_folder.h"
#include "platform/bmp_file.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

// Each test builds its input in the game folder, runs the built tool there through the shell, and
// judges it by exit status, captured report and the files left behind.
class Tavarc : public GameFolderTest {
 protected:
  // Both output streams go to one file in the current folder. The next run with the same output
  // name overwrites it, so a report must be read before that.
  int run(const std::string& arguments, const std::string& output = "tavarc.out") {
    std::string command =
        std::string(TAVORIN_BINARY_DIR "/tavarc ") + arguments + " > " + output + " 2>&1";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code itself; a tool killed by a signal shows
    // as -1 when the shell dies with it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// A bottom-up 24-bit BMP of w × h with smooth colours and a little noise, as photos and
// drawings have.
Bytes bmp24(int w, int h) {
  // The fixed seed gives the same picture on each run.
  std::mt19937 rng(9);
  std::string file = platform::bmp24_file(
      w, h,
      [&](int x, int y) {
        // Turns a row counted from the top into its place in the bottom-up file: with h = 17, y =
        // 0 becomes 16.
        const int stored_row = h - 1 - y;
        // The multiplication copies one value into all three colour bytes, 0x20 giving 0x202020.
        // The value must stay below 256 or it carries into the next colour; at 41 x 17 it is at
        // most 120 + 80 + 2 = 202.
        return (uint32_t(x * 3 + stored_row * 5) + rng() % 3) * 0x010101;
      },
      platform::kNoOptionalFields);
  return Bytes(file.begin(), file.end());
}

TEST_F(Tavarc, CreateChoosesTheMethodPerFile) {
  std::mt19937 rng(5);
  Bytes noise(3000);
  for (auto& b : noise) b = uint8_t(rng());
  // The three inputs each suit another method: a smooth 24-bit picture, noise that does not
  // compress, and one long run.
  write("src/BG/Room.BMP", bmp24(41, 17));
  write("src/se/hit.wav", noise);
  write("src/text.txt", std::string(2000, 'a'));
  ASSERT_EQ(run("create -C src arc.tav BG se text.txt"), 0) << read("tavarc.out");
  ASSERT_EQ(run("list arc.tav", "list.out"), 0);
  std::string list = read("list.out");
  EXPECT_NE(list.find("spb"), std::string::npos) << list;
  // The source is BG/Room.BMP; the archive holds the name in lower case with a backslash, and
  // extraction below uses that form.
  EXPECT_NE(list.find("bg\\room.bmp"), std::string::npos) << list;
  EXPECT_NE(list.find("stored"), std::string::npos) << list;
  EXPECT_NE(list.find("lzss"), std::string::npos) << list;
  ASSERT_EQ(run("verify arc.tav"), 0) << read("tavarc.out");
  ASSERT_EQ(run("extract -o out arc.tav"), 0) << read("tavarc.out");
  // An SPB entry unpacks to a BMP with the same pixels.
  EXPECT_EQ(read("out/bg/room.bmp").substr(54), read("src/BG/Room.BMP").substr(54));
  EXPECT_EQ(read("out/se/hit.wav"), read("src/se/hit.wav"));
  EXPECT_EQ(read("out/text.txt"), read("src/text.txt"));
  // Forced methods; SPB takes 24-bit BMPs only.
  ASSERT_EQ(run("create --method lzss --tv2 -C src lzss.tav BG"), 0);
  // An archive created with --tv2 is listed with --tv2 as well.
  EXPECT_EQ(run("list --tv2 lzss.tav", "list.out"), 0);
  EXPECT_NE(read("list.out").find("lzss"), std::string::npos);
  EXPECT_NE(run("create --method spb -C src spb.tav text.txt"), 0);
  EXPECT_NE(run("create arc2.tav ../outside.txt"), 0);
}

TEST_F(Tavarc, ExtractKeepsEveryFileInsideItsFolder) {
  // Three names that would leave the output folder, by parent, root and drive, and one harmless
  // name that must still come out.
  write("arc.tav", write_tav_archive({stored("..\\escaped.txt", "no"), stored("\\root.txt", "no"),
                                      stored("c:\\drive.txt", "no"), stored("ok\\kept.txt", "yes")},
                                     0));
  // The output folder is nested, so that an escape through ".." would land in out/, inside the
  // scratch folder, where the test can see it. Refused names make the exit status 1 even though
  // the good entry is written.
  EXPECT_EQ(run("extract -o out/inner arc.tav"), 1);
  EXPECT_EQ(read("out/inner/ok/kept.txt"), "yes");
  EXPECT_FALSE(fs::exists("out/escaped.txt"));
  EXPECT_FALSE(fs::exists("out/inner/root.txt"));
  std::vector<std::string> written;
  // The walk counts folders as well as files, so a stray folder made for a refused name would also
  // show up.
  for (auto& e : fs::recursive_directory_iterator("out")) written.push_back(e.path().string());
  EXPECT_EQ(written.size(), 3u) << "out/inner, out/inner/ok and the kept file only";
}

TEST_F(Tavarc, ExtractOverwritesNothingUnlessForced) {
  write("arc.tav", write_tav_archive({stored("a.txt", "new a"), lzss("sub\\b.txt", "new b")}, 0));
  // Only the second entry is in the way. That a.txt is absent afterwards shows that existing files
  // are looked for before the first one is written.
  write("out/sub/b.txt", "the author's own b");
  EXPECT_EQ(run("extract -o out arc.tav"), 1);
  std::string report = read("tavarc.out");
  EXPECT_NE(report.find("out/sub/b.txt exists"), std::string::npos) << report;
  EXPECT_NE(report.find("--force"), std::string::npos) << report;
  EXPECT_EQ(read("out/sub/b.txt"), "the author's own b");
  EXPECT_FALSE(fs::exists("out/a.txt")) << "a refused extraction writes no file at all";

  ASSERT_EQ(run("extract --force -o out arc.tav"), 0) << read("tavarc.out");
  EXPECT_EQ(read("out/a.txt"), "new a");
  EXPECT_EQ(read("out/sub/b.txt"), "new b");
  EXPECT_NE(read("tavarc.out").find("extracted 2 of 2 entries"), std::string::npos);
}

TEST_F(Tavarc, ListNamesItsColumnsAndSumsThemUp) {
  PackedEntry a = stored("a.txt", "abc"), b = lzss("b.txt", std::string(100, 'b'));
  write("arc.tav", write_tav_archive({a, b}, 0));
  ASSERT_EQ(run("list arc.tav"), 0);
  std::istringstream lines(read("tavarc.out"));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    // Splitting at white space keeps the test free of column widths.
    rows.emplace_back(std::istream_iterator<std::string>(words),
                      std::istream_iterator<std::string>());
  }
  // A heading, two entries and the summary.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"method", "packed", "size", "offset", "name"}));
  EXPECT_EQ(rows[1][0], "stored");
  EXPECT_EQ(rows[2][0], "lzss");
  const size_t packed = a.data.size() + b.data.size();
  // The packed total counts entry data alone, without the directory; the unpacked total is 3 + 100
  // = 103.
  EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "entries,", std::to_string(packed), "bytes",
                                               "packed,", "103", "bytes", "unpacked"}));
}

TEST_F(Tavarc, VerifyFindsEntriesThatDoNotDecodeToTheirSize) {
  PackedEntry short_entry = lzss("short.txt", "abc");
  short_entry.size = 10;  // the stream gives 3 bytes
  // The picture's four 0xFF bytes fill just the two 16-bit header fields, which read as 65535 x
  // 65535.
  write("arc.tav",
        write_tav_archive(
            {lzss("good.txt", "good"), short_entry, {"pic.bmp", 1, Bytes(4, 0xFF), 54}}, 0));
  EXPECT_EQ(run("verify arc.tav"), 1);
  std::string report = read("tavarc.out");
  // Only failing entries are named, so the good one must not appear.
  EXPECT_EQ(report.find("good.txt"), std::string::npos) << report;
  EXPECT_NE(report.find("FAIL short.txt"), std::string::npos) << report;
  EXPECT_NE(report.find("FAIL pic.bmp: SPB picture of 65535 x 65535"), std::string::npos) << report;
}

}  // namespace

}  // namespace tavorin
