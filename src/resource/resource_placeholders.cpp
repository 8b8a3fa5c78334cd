// Placeholders until the resource chain is built: only plain files are found.
#include "platform/files.h"
#include "resource/resource.h"
#include "shell/lifecycle.h"

bool expand_resource(const std::string& name, std::string& path) {
  auto found = platform::resolve_path(name);
  if (!found) return false;
  path = *found;
  return true;
}
void* get_plugin_proc(const std::string&, const char*) { return nullptr; }
void free_plugin_libraries() {}
void resource_pass_defaults() {}
void register_resource_commands() {}
