// The music of a loaded game: what was playing at the save starts again after the load
// record, except a wave that played once, which stays silent; a looping one restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_run.h"

namespace tavorin {

namespace {

class MusicAfterLoadTest : public GameFolderTest {
 protected:
  void tone(const std::string& kind, const std::string& file, int hz, int ms) const {
    fs::create_directories(game());
    std::string command = std::string(TAVORIN_BINARY_DIR "/tavtone ") + kind + " " + path(file) +
                          " " + std::to_string(hz) + " " + std::to_string(ms) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The files the players were asked to play after the load record, each with its loop.
  static std::vector<std::string> played_after_load(const EngineRun& run) {
    std::vector<std::string> played;
    bool loaded = false;
    for (const std::string& line : run.trace) {
      if (json_value(line, "ev") == "load") loaded = true;
      if (loaded && json_value(line, "ev") == "audio" && json_value(line, "op") == "play")
        played.push_back(json_value(line, "player") + " " + json_value(line, "file") + " " +
                         json_value(line, "loop"));
    }
    return played;
  }
};

const char* const kSaveThenLoad =
    "*define\n"
    "game\n"
    "*start\n"
    "%s\n"
    "savegame 1\n"
    "if %%250==1 goto *loaded\n"
    "mov %%250,1\n"
    "stop:wavestop:bgmstop:loopbgmstop\n"
    "loadgame 1\n"
    "*loaded\n"
    "end\n";

std::string with_music(const std::string& lines) {
  char text[1024];
  std::snprintf(text, sizeof text, kSaveThenLoad, lines.c_str());
  return text;
}

TEST_F(MusicAfterLoadTest, WhatPlayedStartsAgainButAWavePlayedOnce) {
  tone("wave", "once.wav", 440, 3000);
  tone("wave", "bgm.wav", 660, 3000);
  tone("wave", "intro.wav", 880, 300);
  tone("wave", "loop.wav", 990, 300);
  script(with_music("wave \"once.wav\"\nbgmsave \"bgm.wav\"\nloopbgm \"intro.wav\",\"loop.wav\""));
  EngineRun run = play();
  ASSERT_EQ(run.status, 0) << error_of(run);
  EXPECT_EQ(played_after_load(run),
            (std::vector<std::string>{"bgm bgm.wav false", "loopbgm intro.wav true"}));
}

TEST_F(MusicAfterLoadTest, ALoopingWaveStartsAgain) {
  tone("wave", "loop.wav", 440, 500);
  script(with_music("waveloop \"loop.wav\""));
  EngineRun run = play();
  ASSERT_EQ(run.status, 0) << error_of(run);
  EXPECT_EQ(played_after_load(run), (std::vector<std::string>{"wave loop.wav true"}));
}

// A BGM that a load is not to start again (bgmonce) is not in the save at all.
TEST_F(MusicAfterLoadTest, ABgmPlayedOnceIsNotResumed) {
  tone("wave", "bgm.wav", 660, 3000);
  script(with_music("bgmonce \"bgm.wav\""));
  EngineRun run = play();
  ASSERT_EQ(run.status, 0) << error_of(run);
  EXPECT_TRUE(played_after_load(run).empty());
}

}  // namespace

}  // namespace tavorin
