// The program's exit statuses, as `tavorin --help` and the README list them.
#pragma once

namespace tavorin {

constexpr int kNormalEnd = 0;
// A script error ends with 1, from the engine's error report.
constexpr int kBadCommandLine = 2;
constexpr int kTimeLimitReached = 3;
// The program would not start for a reason outside the script: a second copy of the
// same game, too few colours, no display, no temporary folder, no window.
constexpr int kStartupRefused = 4;
// SIGINT, SIGTERM or SIGHUP ended the run: this plus the signal's number, the status a
// shell gives a program that a signal ended.
constexpr int kEndedBySignal = 128;

}  // namespace tavorin
