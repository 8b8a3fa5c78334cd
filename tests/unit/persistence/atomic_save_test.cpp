// A save is whole or not there: a write that fails, or a run killed while it saves,
// leaves the previous file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game_run.h"

namespace tavorin {

namespace {

const char* const kOldBytes = "the save before";

bool leftovers_beside(const std::string& folder, const std::string& name) {
  for (auto& entry : fs::directory_iterator(folder)) {
    std::string file = entry.path().filename().string();
    if (file != name && file.rfind(name, 0) == 0) return true;
  }
  return false;
}

// The file system refuses to let files grow past 16 KiB; the signal that would end the
// program is ignored, so the write itself fails.
void small_file_limit() {
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {16 * 1024, 16 * 1024};
  setrlimit(RLIMIT_FSIZE, &limit);
}

class AtomicSaveTest : public GameFolderTest {};

// The script learns of it through getret: 1 for a save that failed, 0 for one written.
TEST_F(AtomicSaveTest, AWriteThatFailsKeepsTheOldFile) {
  script("*define\ngame\n*start\nsavegame 1\ngetret %0\n%0@\nend\n");
  write("save1.dat", kOldBytes);
  EngineRun failed = play("", small_file_limit);
  EXPECT_EQ(failed.status, 0) << failed.err;
  EXPECT_EQ(read("save1.dat"), kOldBytes);
  EXPECT_EQ(count_events(failed, "save"), 0);
  EXPECT_FALSE(leftovers_beside(game(), "save1.dat"));
  EXPECT_EQ(texts_of(failed), std::vector<std::string>{"１@"});

  EngineRun written = play();
  EXPECT_NE(read("save1.dat"), kOldBytes);
  EXPECT_EQ(texts_of(written), std::vector<std::string>{"０@"});
}

// Four MiB of text make each save long enough for some of the kills to land inside it.
std::string saving_script(char letter, bool again_and_again) {
  std::string script = "*define\ngame\n*start\nmov $0,\"";
  script += std::string(8, letter);
  script += "\"\nfor %2=1 to 19\nadd $0,$0\nnext\nsaveoff\n*again\nsavegame 1\n";
  script += again_and_again ? "goto *again\n" : "end\n";
  return script;
}

TEST_F(AtomicSaveTest, ARunKilledWhileItSavesLeavesAWholeFile) {
  script(saving_script('a', false));
  ASSERT_EQ(play().status, 0);
  const std::string before = read("save1.dat");
  script(saving_script('b', false));
  ASSERT_EQ(play().status, 0);
  const std::string after = read("save1.dat");
  ASSERT_GT(before.size(), 4u << 20);
  ASSERT_NE(before, after);

  script(saving_script('b', true));
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_ms(20, 400);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    write("save1.dat", before);
    pid_t pid = start();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string now = read("save1.dat");
    EXPECT_TRUE(now == before || now == after) << "a file of " << now.size() << " bytes";
  }
}

}  // namespace

}  // namespace tavorin
