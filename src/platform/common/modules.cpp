// Finding the program's modules and opening them: a program of the build opens the
// build's modules; an installed one finds them relative to itself (however its prefix was
// moved), then where it was configured to be installed.
#include "platform/common/modules.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tavorin {

namespace platform {

namespace {

std::string program_path() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

std::string real_path(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : "";
}

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The places to look, in order. /proc/self/exe is the program's real path, so the build
// folder is compared as a real path too.
std::vector<std::string> places_for(const std::string& file) {
  std::string program = program_path();
  std::string build = real_path(TAVORIN_BUILD_DIR);
  if (!build.empty() && program.compare(0, build.size() + 1, build + "/") == 0)
    return {build + "/" + file};
  std::vector<std::string> places;
  size_t slash = program.rfind('/');
  if (slash != std::string::npos)
    places.push_back(program.substr(0, slash) + "/../" TAVORIN_MODULE_SUBDIR "/" + file);
  places.push_back(std::string(TAVORIN_MODULE_DIR) + "/" + file);
  return places;
}

// dlerror's text without the path it starts with, which the caller names already.
std::string reason(const std::string& path) {
  const char* text = dlerror();
  std::string why = text ? text : "cannot be opened";
  if (why.compare(0, path.size() + 2, path + ": ") == 0) why.erase(0, path.size() + 2);
  return why;
}

}  // namespace

void* module_entry(const char* file, const char* entry, std::string& error) {
  // dlerror is one state for the whole process.
  static std::mutex opening;
  std::lock_guard<std::mutex> lock(opening);
  std::vector<std::string> places = places_for(file);
  std::string path = places.front();
  for (const std::string& place : places)
    if (exists(place)) {
      path = place;
      break;
    }
  // A module is never closed: GTK and FFmpeg cannot be unloaded once started.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!module) {
    error = path + ": " + reason(path);
    return nullptr;
  }
  void* address = dlsym(module, entry);
  if (!address) {
    error = path + ": " + reason(path);
    return nullptr;
  }
  return address;
}

}  // namespace platform

}  // namespace tavorin
