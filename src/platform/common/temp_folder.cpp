// The private temporary folder of one run.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {

std::string temp_path;  // with a trailing '/', empty when there is none
bool removal_registered = false;

void remove_at_exit() { remove_temp_folder(); }

}  // namespace

// mkdtemp makes the folder with mode 0700 under a name nobody can guess, so no other
// user can plant files or links in it.
bool make_temp_folder(std::string& error) {
  if (!temp_path.empty()) return true;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/tavorin-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    error = "cannot create a temporary folder in " + pattern.substr(0, pattern.size() - 15) + ": " +
            std::strerror(errno);
    return false;
  }
  temp_path = pattern + "/";
  if (!removal_registered) removal_registered = std::atexit(remove_at_exit) == 0;
  return true;
}

void remove_temp_folder() {
  if (temp_path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temp_path, ignored);  // links inside are removed, not followed
  temp_path.clear();
}

const std::string& temp_folder() { return temp_path; }

}  // namespace platform

}  // namespace tavorin
