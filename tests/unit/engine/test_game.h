// A scratch game folder for the engine tests: script files written as UTF-8 (stored as
// Shift-JIS), loaded and run by the real loader and interpreter, with the texts handed to
// the printer and the error report read back from the trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace tavorin {

struct ScriptError {
  std::string title, message, file;  // UTF-8
  int line = 0;
};

struct GameRun {
  int status = -1;                 // ProgramExit status, or -1 when the run returned
  std::vector<std::string> texts;  // every text handed to the printer (UTF-8)
  ScriptError error;               // empty title when no error was reported
  std::string box;                 // the text of the error box (UTF-8)
};

class TestGame {
 public:
  TestGame();
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  // Writes a file of the game folder: the text converted to Shift-JIS, or the bytes as given.
  void write(const std::string& name, const std::string& utf8) const;
  void write_bytes(const std::string& name, const std::string& bytes) const;
  bool has_file(const std::string& name) const;
  const std::string& folder() const { return folder_.path(); }

  // Loads the folder's script, builds the labels, runs the define run and, when it ends
  // at `game`, the game run from *start (the script ends it with `end` or an error).
  // `prepare` runs after the start-of-pass defaults, before the script is loaded.
  GameRun run(const std::function<void()>& prepare = {});
  // The same for a one-file game whose 0.txt is `utf8`.
  GameRun run_script_text(const std::string& utf8, const std::function<void()>& prepare = {});
  // The define run alone of "*define", the UTF-8 lines, then "game". True when it ran to
  // `game`; false when the run ended there (error() tells with what error, if any).
  bool run_define(const std::string& utf8_lines, const std::function<void()>& prepare = {});
  // The error of the last run.
  const ScriptError& error() const { return last_.error; }

 private:
  GameRun play(const std::function<void()>& prepare, bool define_only);

  ScratchFolder folder_;
  GameRun last_;
};

// The define block and start label most tests need around their lines.
std::string game_with(const std::string& start_lines);

// Engine text of a variable, as UTF-8.
std::string str_var_utf8(int n);

}  // namespace tavorin
