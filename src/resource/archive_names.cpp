// Names as the archives store them.
#include "resource/archive_names.h"

#include "platform/text_encoding.h"

namespace tavorin {

std::string slashes_to_backslashes(std::string_view name) {
  std::string out(name);
  // Going byte by byte is harmless here: '/' is 0x2F, below the range of Shift-JIS second bytes.
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::string normalise_archive_name(std::string_view name) {
  std::string out = slashes_to_backslashes(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string base_name(std::string_view name) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    // The second byte may be 0x5C, the same value as `\`, so the pair is stepped over whole. A
    // lead byte that ends the name has no partner and is treated as a single byte.
    if (platform::is_sjis_lead(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (name[i] == '\\' || name[i] == '/') start = i + 1;
  }
  return std::string(name.substr(start));
}

bool is_usable_base_name(std::string_view base) {
  return !base.empty() && base != "." && base != "..";
}

std::string without_trailing_backslash(std::string folder) {
  // An empty base name proves that the final 0x5C is a separator: for 83 5C the base name is not
  // empty and the byte stays.
  if (!folder.empty() && folder.back() == '\\' && base_name(folder).empty()) folder.pop_back();
  return folder;
}

}  // namespace tavorin
