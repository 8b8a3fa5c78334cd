// Script names resolved to files on disk, the game folder, writes and the temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "scratch_folder.h"

namespace tavorin {

using platform::sjis;

namespace {

class GameFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(game.path(), error)) << error;
  }
  void TearDown() override { std::filesystem::current_path("/"); }
  std::string relative(const std::optional<std::string>& path) const {
    if (!path) return "(none)";
    return path->substr(platform::game_folder().size() + 1);
  }
  ScratchFolder game;
};

TEST_F(GameFolderTest, ResolvesNamesAsWindowsWould) {
  game.write("bg/title.bmp");
  game.write("Voice/A01.WAV");
  game.write(platform::utf8_to_sjis("背景.bmp"));  // stored as Shift-JIS bytes
  game.write("立ち絵/表.bmp");                     // stored as UTF-8; 表 ends in the byte 0x5C
  game.write("ＡＢＣ.txt");
  game.write("Same.txt");
  game.write("same.txt");
  struct Case {
    std::string script_name, expected;
  } cases[] = {
      {"BG\\Title.BMP", "bg/title.bmp"},
      {"bg/title.bmp", "bg/title.bmp"},
      {"bg\\\\title.bmp", "bg/title.bmp"},
      {".\\BG\\.\\TITLE.bmp", "bg/title.bmp"},
      {"voice\\a01.wav", "Voice/A01.WAV"},
      {sjis("背景.BMP"), platform::utf8_to_sjis("背景.bmp")},
      {sjis("立ち絵\\表.BMP"), "立ち絵/表.bmp"},
      {sjis("ａｂｃ.TXT"), "ＡＢＣ.txt"},
      {"same.txt", "same.txt"},  // the exact name wins
      {"SAME.TXT", "Same.txt"},  // else the first in sorted order
      {"bg\\missing.bmp", "(none)"},
      {"title.bmp", "(none)"},
      {"C:\\bg\\title.bmp", "(none)"},
      {"", "(none)"},
      // A name ends at its first NUL, as it does for the system's calls.
      {std::string("bg\\title.bmp\0\\x", 15), "bg/title.bmp"},
      {std::string("bg\0\\x", 5), "bg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(relative(platform::resolve_path(c.script_name)), c.expected) << c.script_name;
  EXPECT_TRUE(platform::file_exists("BG"));
  platform::ListingBatch batch;  // the same answers from listings made once
  for (const auto& c : cases)
    EXPECT_EQ(relative(platform::resolve_path(c.script_name)), c.expected)
        << "in a batch: " << c.script_name;
}

// What a read finds: the path inside the game folder, "(none)", or "(refused)".
std::string read_finds(const std::string& script_name) {
  bool refused = false;
  auto path = platform::resolve_path(script_name, &refused);
  if (refused) return path ? "(refused, yet found)" : "(refused)";
  if (!path) return "(none)";
  const std::string& game = platform::game_folder();
  return path->rfind(game + "/", 0) == 0 ? path->substr(game.size() + 1) : *path;
}

TEST_F(GameFolderTest, ReadsStayInsideTheGameFolder) {
  ScratchFolder outside;
  outside.write("secret.txt");
  std::string error;
  ASSERT_TRUE(platform::make_temp_folder(error)) << error;
  std::ofstream(platform::temp_folder() + "Tavotmp.wav") << "extracted";
  game.write("a.txt");
  game.write("sub/b.txt");
  namespace fs = std::filesystem;
  fs::create_symlink("sub/b.txt", game / "inside.txt");
  fs::create_symlink(game / "sub", game / "absolute_inside");
  fs::create_symlink(outside / "secret.txt", game / "outside.txt");
  fs::create_directory_symlink(outside.path(), game / "outside_folder");
  fs::create_directory_symlink(platform::temp_folder(), game / "temp");
  fs::create_symlink(game / "gone", game / "dangling");
  outside.write("sub/x.txt");
  fs::create_directory_symlink(outside / "sub", game / "deep\x8f");  // a lone lead byte
  std::string up_to_outside = "..\\" + fs::path(outside.path()).filename().string();
  struct Case {
    std::string script_name, finds;
  } cases[] = {
      {"a.txt", "a.txt"},
      {"sub\\..\\a.txt", "a.txt"},
      {"inside.txt", "inside.txt"},
      {"Absolute_Inside\\B.TXT", "absolute_inside/b.txt"},
      {"temp\\tavotmp.wav", "temp/Tavotmp.wav"},
      {"missing.txt", "(none)"},
      {"dangling", "(none)"},
      {"C:\\a.txt", "(none)"},  // there are no drives, so nothing to refuse
      {up_to_outside + "\\secret.txt", "(refused)"},
      {"sub\\..\\..\\x", "(refused)"},  // refused by the name alone, found or not
      {"/etc/passwd", "(refused)"},
      {"\\etc\\passwd", "(refused)"},
      {"/proc/self/environ", "(refused)"},
      {game / "a.txt", "(refused)"},  // absolute even where it leads inside
      {"outside.txt", "(refused)"},
      {"outside_folder\\secret.txt", "(refused)"},
      {"outside_folder", "(refused)"},
      // A '/' is no trail byte: the link is one component and its `..` leads back.
      {"deep\x8f/..\\secret.txt", "(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_finds(c.script_name), c.finds) << c.script_name;
  EXPECT_FALSE(platform::file_exists("outside.txt"));
  platform::ListingBatch batch;  // the same answers from listings, which show no links
  for (const auto& c : cases)
    EXPECT_EQ(read_finds(c.script_name), c.finds) << "in a batch: " << c.script_name;
  platform::remove_temp_folder();
}

TEST_F(GameFolderTest, FilesReadInPiecesArriveWhole) {
  std::string bytes;
  for (uint32_t x = 1; bytes.size() < 3 * platform::FilePieces::kPieceSize + 1234;
       x = x * 1103515245 + 12345)
    bytes += static_cast<char>(x >> 16);
  game.write("big.bin", bytes);
  std::string whole;
  ASSERT_TRUE(platform::read_whole_file(game / "big.bin", whole));
  EXPECT_EQ(whole, bytes);
  // Wherever the caller means to copy the pieces, they hold the file's bytes in order.
  std::vector<char> target(96);
  for (size_t shift : {0, 1, 16, 31, 32, 33, 63}) {
    platform::FilePieces file;
    ASSERT_TRUE(file.open(game / "big.bin"));
    EXPECT_EQ(file.size(), bytes.size());
    std::string joined;
    std::string_view piece;
    while (file.next(piece, target.data() + shift + joined.size() % 64) && !piece.empty())
      joined += piece;
    EXPECT_EQ(joined, bytes) << shift;
  }
  platform::FilePieces folder;
  EXPECT_FALSE(folder.open(game / "."));
}

TEST_F(GameFolderTest, KeepsWritesInsideTheGameFolder) {
  game.write("sub/a.txt");
  std::filesystem::create_directory_symlink("/tmp", game / "out");
  std::filesystem::create_directory_symlink("..", game / "sub/here");
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {
      {"a.txt", true},
      {"sub\\..\\a.txt", true},
      {"sub/new/b.txt", true},
      {"..\\a.txt", false},
      {"sub/../../a.txt", false},
      {"/etc/passwd", false},
      {"\\etc\\passwd", false},
      {"C:\\save.dat", false},
      {"out\\x.txt", false},
      {"", false},
      // The game folder itself is no file inside it.
      {".", false},
      {"sub\\..", false},
      {"missing/..\\", false},
      {"sub\\here", false},  // a link back to the game folder
      {"sub\\here\\a.txt", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::is_inside_game_folder(c.name), c.inside) << c.name;
}

TEST_F(GameFolderTest, WritesReuseTheExistingNameOrMakeAUtf8One) {
  game.write("SAVE1.DAT");
  game.write("Save/old.dat");
  EXPECT_EQ(platform::path_for_writing("save1.dat"), game / "SAVE1.DAT");
  EXPECT_EQ(platform::path_for_writing("save\\new.dat"), game / "Save/new.dat");
  EXPECT_EQ(platform::path_for_writing(sjis("記録.dat")), game / "記録.dat");
}

// A game folder this user cannot write to: writes go to the data folder, and reads find
// them there first. Returns what went wrong, or "".
std::string read_only_game_scenario() {
  ScratchFolder game, data;
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  game.write("gloval.sav", "from the game");
  chmod(game.path().c_str(), 0555);
  std::string error;
  if (!platform::enter_game_folder(game.path(), error)) return "cannot enter the game: " + error;
  std::string target = platform::path_for_writing("gloval.sav");
  if (target.rfind(data.path() + "/tavorin/", 0) != 0) return "written to " + target;
  if (!platform::write_file_atomic(target, "written")) return "cannot write " + target;
  auto found = platform::resolve_path("GLOVAL.SAV");
  if (!found || read_file(*found) != "written") return "the written file is not read first";
  if (!platform::is_inside_game_folder("gloval.sav")) return "the data folder counts as outside";
  std::filesystem::current_path("/");
  return "";
}

TEST(ReadOnlyGame, WritesUnderTheDataFolder) {
  if (geteuid() != 0) {
    EXPECT_EQ(read_only_game_scenario(), "");
    return;
  }
  // Root may write anywhere, so the scenario is played by an unprivileged child.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string result =
        setgid(65534) == 0 && setuid(65534) == 0 ? read_only_game_scenario() : "cannot drop root";
    if (write(fds[1], result.data(), result.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(result, "");
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(GameFolderTest, ReadsOnlyRegularFiles) {
  game.write("0.txt/inside");  // a folder named like a script
  game.write("1.txt", std::string("a\0b", 3));
  ASSERT_EQ(mkfifo((game / "pipe.spb").c_str(), 0600), 0);  // opening it must not wait
  std::string content;
  for (const char* name : {"0.txt", "missing", "pipe.spb"}) {
    EXPECT_FALSE(platform::read_whole_file(game / name, content)) << name;
    EXPECT_FALSE(platform::OpenFile().open_for_reading(game / name)) << name;
    EXPECT_EQ(platform::file_length(game / name), -1) << name;
  }
  ASSERT_TRUE(platform::read_whole_file(game / "1.txt", content));
  EXPECT_EQ(content, std::string("a\0b", 3));
  EXPECT_EQ(platform::file_length(game / "1.txt"), 3);
}

TEST_F(GameFolderTest, AtomicWriteReplacesTheFileAndLeavesNothingBeside) {
  game.write("envdata", "old");
  chmod((game / "envdata").c_str(), 0640);
  ASSERT_TRUE(platform::write_file_atomic(game / "envdata", "new"));
  EXPECT_EQ(read_file(game / "envdata"), "new");
  struct stat st;
  ASSERT_EQ(stat((game / "envdata").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.path()), {}), 1);
  EXPECT_FALSE(platform::write_file_atomic(game / "no/such/folder/file", "x"));
}

// The writer thread: the last bytes given for a file win, a read through the platform
// sees what was queued (it waits for the writer), a file not there yet is found once the
// writer has made it, a failed write is reported, leaving the old file, and a removal
// is not undone by a write queued before it.
TEST_F(GameFolderTest, QueuedWritesReachTheDiskInOrderAndAreWaitedForByReaders) {
  game.write("kidoku.dat", "old");
  std::string big(4 << 20, 'a');
  for (char c : std::string("bcdefgh")) {
    std::fill(big.begin(), big.end(), c);
    platform::queue_file_write(game / "kidoku.dat", big);
  }
  std::string content;
  ASSERT_TRUE(platform::read_whole_file(game / "kidoku.dat", content));
  EXPECT_EQ(content, big);

  platform::queue_file_write(game / "Gloval.sav", big);
  auto found = platform::resolve_path("GLOVAL.SAV");
  ASSERT_TRUE(found);
  EXPECT_EQ(read_file(*found), big);

  platform::queue_file_write(game / "envdata", "first");
  platform::queue_file_write(game / "no/such/folder/file", "x");
  platform::queue_file_write(game / "envdata", "second");
  platform::finish_file_writes();
  EXPECT_EQ(read_file(game / "envdata"), "second");
  EXPECT_EQ(platform::failed_file_writes(), std::vector<std::string>{game / "no/such/folder/file"});
  EXPECT_TRUE(platform::failed_file_writes().empty());

  // Removing the file comes after the write asked for before it, as it would on one thread.
  platform::queue_file_write(game / "Tavoflog.dat", big);
  EXPECT_TRUE(platform::remove_file(game / "Tavoflog.dat"));
  platform::finish_file_writes();
  EXPECT_FALSE(std::filesystem::exists(game / "Tavoflog.dat"));

  platform::queue_file_write(game / "envdata", "third");
  platform::stop_file_writer();
  EXPECT_EQ(read_file(game / "envdata"), "third");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.path()), {}), 3);
}

// The extracted copies of archive entries are made this way: nothing of that name, not
// even a link that leads elsewhere, is written through.
TEST(OpenFile, CreatesOnlyANewFile) {
  ScratchFolder folder;
  folder.write("old.wav", "old");
  platform::OpenFile file;
  EXPECT_FALSE(file.create_new(folder / "old.wav"));
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(read_file(folder / "old.wav"), "old");

  ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / "link.wav").c_str()), 0);
  EXPECT_FALSE(file.create_new(folder / "link.wav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));

  ASSERT_TRUE(file.create_new(folder / "new.wav"));
  EXPECT_TRUE(file.write("new", 3));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read_file(folder / "new.wav"), "new");
}

TEST(TempFolder, IsPrivateUniqueAndRemovedWithItsContents) {
  ScratchFolder tmp;
  setenv("TMPDIR", tmp.path().c_str(), 1);
  std::string error;
  ASSERT_TRUE(platform::make_temp_folder(error)) << error;
  std::string first = platform::temp_folder();
  EXPECT_EQ(first.rfind(tmp.path() + "/", 0), 0u);
  EXPECT_EQ(first.back(), '/');
  struct stat st;
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::ofstream(first + "Tavotmp.wav") << "data";
  platform::remove_temp_folder();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_EQ(platform::temp_folder(), "");

  ASSERT_TRUE(platform::make_temp_folder(error));
  EXPECT_NE(platform::temp_folder(), first);
  platform::remove_temp_folder();

  setenv("TMPDIR", (tmp / "missing").c_str(), 1);
  EXPECT_FALSE(platform::make_temp_folder(error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  unsetenv("TMPDIR");
}

}  // namespace

}  // namespace tavorin
