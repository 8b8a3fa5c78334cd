// The events file reader on any bytes: it accepts or names a bad line, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/events_file.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::EventScript script;
  std::string error;
  if (!platform::parse_events(std::string_view(reinterpret_cast<const char*>(data), size), "events",
                              script, error) &&
      error.find("events line ") != 0)
    __builtin_trap();
  return 0;
}

}  // namespace tavorin
