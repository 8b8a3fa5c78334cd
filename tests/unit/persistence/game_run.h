// The engine of the build played headless on a scratch game folder, as a player's run:
// the script and the files the test writes, the trace and the files the run leaves.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "scratch_folder.h"

namespace tavorin {

namespace fs = std::filesystem;

struct EngineRun {
  int status = -1;
  std::vector<std::string> trace;  // JSON lines
  std::string err;
};

// The value of "key":"…" (unescaped, UTF-8) or "key":123 in one flat JSON line, or "".
inline std::string json_value(const std::string& line, const std::string& key) {
  std::string marker = "\"" + key + "\":";
  size_t at = line.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string out;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      out += line[at];
      continue;
    }
    char c = line[++at];
    if (c == 'n') {
      out += '\n';
    } else if (c == 'u') {
      out += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
      at += 4;
    } else {
      out += c;
    }
  }
  return out;
}

class GameFolderTest : public testing::Test {
 protected:
  std::string game() const { return folder_ / "game"; }
  std::string path(const std::string& name) const { return game() + "/" + name; }

  // The script as 0.txt, in Shift-JIS.
  void script(const std::string& utf8) const { write("0.txt", platform::utf8_to_sjis(utf8)); }
  void write(const std::string& name, const std::string& bytes) const {
    folder_.write("game/" + name, bytes);
  }
  std::string read(const std::string& name) const { return read_file(path(name)); }
  bool exists(const std::string& name) const { return fs::exists(path(name)); }

  // Plays the game to its end (`--auto` unless events are given); `before_exec` runs in
  // the child just before the engine starts (resource limits, signal dispositions).
  EngineRun play(const std::string& events = "", void (*before_exec)() = nullptr) const {
    fs::create_directories(game());
    std::vector<std::string> args = {TAVORIN_BINARY_DIR "/tavorin", "--headless", "--trace",
                                     folder_ / "trace.jsonl"};
    if (events.empty()) {
      args.push_back("--auto");
    } else {
      write("events", events);
      args.push_back("--events");
      args.push_back(path("events"));
    }
    args.push_back(game());
    EngineRun run;
    run.status = spawn(args, before_exec);
    std::ifstream trace(folder_ / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
    run.err = read_file(folder_ / "err.txt");
    return run;
  }

  // Starts the engine and returns its pid without waiting (the test ends it).
  pid_t start(void (*before_exec)() = nullptr) const {
    std::vector<std::string> args = {TAVORIN_BINARY_DIR "/tavorin", "--headless", "--auto", game()};
    return launch(args, before_exec);
  }

 private:
  pid_t launch(const std::vector<std::string>& args, void (*before_exec)()) const {
    std::string err = folder_ / "err.txt";
    std::string env_root = folder_ / "env";
    pid_t pid = fork();
    if (pid == 0) {
      for (const char* var : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        std::string dir = env_root + "/" + var;
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all);
        setenv(var, dir.c_str(), 1);
      }
      if (!freopen(err.c_str(), "w", stderr)) _exit(126);
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      if (before_exec) before_exec();
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  int spawn(const std::vector<std::string>& args, void (*before_exec)()) const {
    pid_t pid = launch(args, before_exec);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchFolder folder_;
};

// The texts the run handed to the printer, in UTF-8.
inline std::vector<std::string> texts_of(const EngineRun& run) {
  std::vector<std::string> texts;
  for (const std::string& line : run.trace)
    if (json_value(line, "ev") == "text") texts.push_back(json_value(line, "text"));
  return texts;
}

// The error the run reported: "title: message", or "".
inline std::string error_of(const EngineRun& run) {
  for (const std::string& line : run.trace)
    if (json_value(line, "ev") == "error")
      return json_value(line, "title") + ": " + json_value(line, "message");
  return "";
}

// Two files' bytes, told apart by where they first differ rather than by all of them.
inline testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                     << " are expected; the first difference at byte " << at;
}

inline int count_events(const EngineRun& run, const std::string& kind) {
  int n = 0;
  for (const std::string& line : run.trace) n += json_value(line, "ev") == kind;
  return n;
}

}  // namespace tavorin
