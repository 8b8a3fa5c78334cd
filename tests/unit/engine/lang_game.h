// A scratch game for the language tests: a one-file script whose define block holds the
// lines under test, run by the real loader and interpreter; a script error is caught and
// its report read back from the trace.
#pragma once

#include <string>

#include "scratch_game.h"

namespace tavorin {

struct ErrorReport {
  std::string title, message;  // UTF-8
  int line = 0;
};

class LangGame {
 public:
  LangGame();
  ~LangGame();
  LangGame(const LangGame&) = delete;
  LangGame& operator=(const LangGame&) = delete;

  // Writes a file of the game folder (bytes as given).
  void write_file(const std::string& name, const std::string& bytes) const;
  bool has_file(const std::string& name) const;
  const std::string& folder() const { return folder_; }

  // Runs "*define", the UTF-8 lines (converted to Shift-JIS), then "game". True when the
  // define block ran to its end; false when a script error ended it (see error()).
  bool run(const std::string& utf8_lines);
  const ErrorReport& error() const { return error_; }

 private:
  ScratchFolder scratch_;
  std::string folder_;
  ErrorReport error_;
};

// Engine text of a variable, as UTF-8.
std::string str_var_utf8(int n);

}  // namespace tavorin
