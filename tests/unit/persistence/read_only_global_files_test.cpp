// A game folder the player cannot write to (installed under /usr, a disc): the files
// kept across runs go to the data folder, and the next run reads them back from there.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game_run.h"

namespace tavorin {

namespace {

constexpr uid_t kNobody = 65534;
std::string run_root;  // the scratch folder of the test, for the child to hand over

void chown_tree(const fs::path& root) {
  if (chown(root.c_str(), kNobody, kNobody) != 0) _exit(125);
  for (auto& entry : fs::recursive_directory_iterator(root))
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) _exit(125);
}

// The engine runs as an unprivileged user that owns the scratch folder but may not write
// into the game folder (root could write anywhere).
void as_player_of_a_read_only_game() {
  chown_tree(run_root);
  chmod((run_root + "/game").c_str(), 0555);
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(124);
}

std::string found_under(const fs::path& root, const std::string& name) {
  for (auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().filename() == name) return entry.path().string();
  return "";
}

class ReadOnlyGlobalFilesTest : public GameFolderTest {};

TEST_F(ReadOnlyGlobalFilesTest, GoToTheDataFolderAndAreReadFromThere) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to play the game as another user";
  script("*define\nglobalon\nkidokuskip\ngame\n*start\n%300\nadd %300,1\nend\n");
  run_root = fs::path(game()).parent_path().string();
  EngineRun first = play("", as_player_of_a_read_only_game);
  ASSERT_EQ(first.status, 0) << first.err;
  const fs::path data = run_root + "/env/XDG_DATA_HOME";
  for (const char* name : {"gloval.sav", "kidoku.dat", "envdata"}) {
    EXPECT_FALSE(exists(name)) << name;
    EXPECT_NE(found_under(data, name), "") << name;
  }
  EngineRun second = play("", as_player_of_a_read_only_game);
  ASSERT_EQ(second.status, 0) << second.err;
  bool saw_one = false;
  for (const std::string& line : second.trace)
    if (json_value(line, "ev") == "text" && json_value(line, "text") == "１") saw_one = true;
  EXPECT_TRUE(saw_one);
  chmod(game().c_str(), 0755);
}

}  // namespace

}  // namespace tavorin
