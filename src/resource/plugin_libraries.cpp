// The plug-in library cache: 256 slots, each a library and the name it was asked for.
#include <vector>

#include "platform/host.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

constexpr size_t kLibrarySlots = 256;

// A slot whose load failed keeps a null handle and stays used, so a missing library is
// looked for only once.
struct PluginLibrary {
  void* handle;
  std::string name;
};

struct PluginLibraries {
  std::vector<PluginLibrary> slots;
};
PluginLibraries libraries;

}  // namespace

void* get_plugin_proc(const std::string& library, const char* proc) {
  for (const auto& slot : libraries.slots)
    if (slot.name == library) return platform::library_symbol(slot.handle, proc);
  if (libraries.slots.size() >= kLibrarySlots) return nullptr;
  libraries.slots.push_back({platform::open_library(library), library});
  return platform::library_symbol(libraries.slots.back().handle, proc);
}

void free_plugin_libraries() {
  for (const auto& slot : libraries.slots) platform::close_library(slot.handle);
  libraries.slots.clear();
}

}  // namespace tavorin
