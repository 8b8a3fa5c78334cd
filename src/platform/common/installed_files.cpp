// Finding the files installed with the program, relative to the program itself.
#include "platform/common/installed_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace tavorin {

namespace platform {

namespace {

std::string program_folder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.rfind('/');
  return slash == std::string::npos ? "" : program.substr(0, slash);
}

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

// An installed program finds its files however its prefix was moved; the prefix it was
// configured for is the last place tried.
std::string installed_file(const std::string& relative) {
  std::string folder = program_folder();
  std::vector<std::string> places;
  if (!folder.empty()) {
    places.push_back(folder + "/../share/" + relative);
    places.push_back(folder + "/share/" + relative);
  }
  places.push_back(std::string(TAVORIN_DATA_DIR) + "/" + relative);
  for (const std::string& place : places)
    if (exists(place)) return place;
  return "";
}

}  // namespace platform

}  // namespace tavorin
