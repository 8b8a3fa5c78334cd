// Plug-in libraries through dlopen, found only in the game folder.
#include <dlfcn.h>
#include <unistd.h>

#include "platform/common/regular_files.h"
#include "platform/common/sjis_names.h"
#include "platform/files.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

bool ends_with_dll(const std::string& name) {
  return name.size() > 4 &&
         same_name_ignoring_case(std::string_view(name).substr(name.size() - 4), ".dll");
}

// dlopen with a bare name would search the system folders; only a resolved path (which
// always has a '/') is handed to it. dlopen's own open would wait on a FIFO, so only a
// regular file gets that far.
void* open_resolved(const std::string& sjis_name) {
  auto path = resolve_path(sjis_name);
  if (!path) return nullptr;
  int fd = open_regular_file(*path);
  if (fd < 0) return nullptr;
  close(fd);
  return dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

void* open_library(const std::string& sjis_name) {
  if (ends_with_dll(sjis_name))
    if (void* library = open_resolved(sjis_name.substr(0, sjis_name.size() - 4) + ".so"))
      return library;
  return open_resolved(sjis_name);
}

void* library_symbol(void* library, const char* symbol) {
  return library ? dlsym(library, symbol) : nullptr;
}

void close_library(void* library) {
  if (library) dlclose(library);
}

}  // namespace platform

}  // namespace tavorin
