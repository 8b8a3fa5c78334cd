// gamepad.ini on any bytes: every line it cannot use is a warning naming that line, and
// every button ends with an action of the table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/gamepad_map.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> warnings;
  platform::PadMapping mapping = platform::read_pad_mapping(
      std::string_view(reinterpret_cast<const char*>(data), size), "gamepad.ini", warnings);
  for (const auto& warning : warnings)
    if (warning.rfind("gamepad.ini line ", 0) != 0) __builtin_trap();
  for (platform::PadAction action : mapping)
    if (platform::pad_action_named(platform::pad_action_name(action)) != action) __builtin_trap();
  return 0;
}

}  // namespace tavorin
