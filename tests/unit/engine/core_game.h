// A scratch game folder for the core tests: script files written as UTF-8 (stored as
// Shift-JIS), loaded and run by the real loader and interpreter, with the texts handed
// to the printer and the error report read back from the trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scratch_game.h"

namespace tavorin {

struct CoreError {
  std::string title, message, file;  // UTF-8
  int line = 0;
};

struct CoreRun {
  int status = -1;                 // ProgramExit status, or -1 when the define run returned
  std::vector<std::string> texts;  // every text handed to the printer (UTF-8)
  CoreError error;                 // empty title when no error was reported
  std::string box;                 // the text of the error box (UTF-8)
};

class CoreGame {
 public:
  CoreGame();
  ~CoreGame();
  CoreGame(const CoreGame&) = delete;
  CoreGame& operator=(const CoreGame&) = delete;

  // Writes a file of the game folder; the text is converted to Shift-JIS.
  void write(const std::string& name, const std::string& utf8) const;
  void write_bytes(const std::string& name, const std::string& bytes) const;
  const std::string& folder() const { return folder_; }

  // Loads the folder's script, builds the labels, runs the define run and, when it ends
  // at `game`, the game run from *start (the script ends it with `end` or an error).
  // `prepare` runs after the start-of-pass defaults, before the script is loaded.
  CoreRun run(const std::function<void()>& prepare = {});
  // The same for a one-file game whose 0.txt is `utf8`.
  CoreRun run_script_text(const std::string& utf8, const std::function<void()>& prepare = {});

 private:
  ScratchFolder scratch_;
  std::string folder_;
};

// The define block and start label most tests need around their lines.
std::string game_with(const std::string& start_lines);

}  // namespace tavorin
