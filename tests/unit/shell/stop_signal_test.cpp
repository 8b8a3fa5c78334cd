// A headless run stopped by SIGINT, SIGTERM or SIGHUP while it waits for the player.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "scratch_folder.h"

namespace tavorin {

namespace {

// Starts the program on a game that waits at a plain click; the events file has one
// click, so far off in virtual time that the run is still waiting when the signal comes.
pid_t start_waiting_run(const ScratchFolder& scratch) {
  scratch.write("game/0.txt", "*define\ngame\n*start\nclick\nend\n");
  scratch.write("events", "wait 1000000000000\nclick\n");
  for (const char* var : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
    std::filesystem::create_directories(scratch / var);
  pid_t child = fork();
  if (child == 0) {
    for (const char* var : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
      setenv(var, (scratch / var).c_str(), 1);
    std::string program = TAVORIN_BINARY_DIR "/tavorin";
    execl(program.c_str(), program.c_str(), "--headless", "--events", (scratch / "events").c_str(),
          "--trace", (scratch / "trace.jsonl").c_str(), (scratch / "game").c_str(), nullptr);
    _exit(127);
  }
  return child;
}

bool trace_has(const ScratchFolder& scratch, const std::string& text) {
  return read_file(scratch / "trace.jsonl").find(text) != std::string::npos;
}

TEST(StopSignals, EndTheRunInOrderWithTheStatusOfASignal) {
  struct Case {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    ScratchFolder scratch;
    pid_t run = start_waiting_run(scratch);
    ASSERT_GT(run, 0);
    for (int i = 0; i < 1000 && !trace_has(scratch, "\"ev\":\"wait\""); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(trace_has(scratch, "\"ev\":\"wait\"")) << "the run never waited";
    ASSERT_EQ(kill(run, c.signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_TRUE(trace_has(scratch, "\"ev\":\"exit\",\"code\":" + std::to_string(c.status)));
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "TMPDIR")) << "the temporary folder is left";
  }
}

}  // namespace

}  // namespace tavorin
