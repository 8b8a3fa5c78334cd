// INI text and Shift-JIS names on any bytes: values stay within 255 bytes, names split
// and compare without reading past their ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/common/profile_files.h"
#include "platform/common/sjis_names.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t cut = text.find('\n');
  std::string_view head = text.substr(0, cut == std::string_view::npos ? 0 : cut);
  size_t equals = head.find('=');
  std::string_view section =
      head.substr(0, equals == std::string_view::npos ? head.size() : equals);
  std::string_view key =
      equals == std::string_view::npos ? std::string_view() : head.substr(equals + 1);
  if (platform::profile_value(text, section, key).size() > 255) __builtin_trap();
  for (const auto& part : platform::split_script_path(text))
    if (!platform::same_name_ignoring_case(part, part)) __builtin_trap();
  platform::is_absolute_script_path(text);
  return 0;
}

}  // namespace tavorin
