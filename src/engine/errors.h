// Script errors and the end of the program.
//
// report_error is the one way any part of the engine reports a script error: it shows
// the box with the message, the file and line and an excerpt, runs the shutdown
// sequence and ends the run with exit status 1. It never returns. Every way out of the
// program (an error, `end`, a confirmed close) unwinds to main with ProgramExit.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

// Thrown once the shutdown sequence has run; main returns `status`.
struct ProgramExit {
  int status;
};

[[noreturn]] void report_error(std::string_view title, std::string_view message);

// A checking tool reads a script with the engine's own readers, without running it:
// while `catch_script_errors` is set, report_error shows nothing, ends nothing and
// throws this instead. Only the error path looks at the switch.
struct CaughtScriptError {
  std::string title;
  std::string message;
  int position;  // ScriptPos when the error was found
};
extern bool catch_script_errors;

// printf-style formatting of a message into a std::string (bytes, Shift-JIS safe).
std::string format_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavorin
