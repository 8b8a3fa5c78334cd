// The environment switch that asks the engine for its plain paths.
#include <cstdlib>
#include <cstring>

#include "platform/host.h"

namespace tavorin {

namespace platform {

bool plain_paths_requested() {
  const char* value = std::getenv("TAVORIN_PLAIN_PATHS");
  return value && std::strcmp(value, "1") == 0;
}

}  // namespace platform

}  // namespace tavorin
