// Opening a file for reading: a regular file only, and never a wait for the writer of a
// FIFO (a file the writer thread is replacing is waited for: it is read as replaced).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// A descriptor open for reading the regular file at `path` (links followed), its status
// in `status`; -1 for anything else, which then reads as a missing file. Opening a FIFO
// for reading waits for a writer, perhaps forever, so the open itself does not wait, and
// what it opened is closed again unless it is a regular file. Reads from the descriptor
// wait as usual.
int open_regular_file(const std::string& path, struct stat& status);
int open_regular_file(const std::string& path);

// write_file_atomic without waiting for the writer thread first: the writer's own.
bool replace_file_now(const std::string& path, std::string_view data);

}  // namespace platform

}  // namespace tavorin
