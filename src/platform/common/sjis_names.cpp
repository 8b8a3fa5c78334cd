// Shift-JIS file-name components and their case-insensitive comparison.
#include "platform/common/sjis_names.h"

#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// One character folded to a canonical case: an ASCII letter becomes lower case, a
// full-width Latin capital (0x8260–0x8279) becomes its small form (0x8281–0x829A).
unsigned fold_character(std::string_view s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  if (is_sjis_lead(lead) && i + 1 < s.size()) {
    unsigned code = (lead << 8) | static_cast<unsigned char>(s[i + 1]);
    i += 2;
    if (code >= 0x8260 && code <= 0x8279) code += 0x21;
    return code;
  }
  ++i;
  if (lead >= 'A' && lead <= 'Z') lead = static_cast<unsigned char>(lead - 'A' + 'a');
  return lead;
}

}  // namespace

std::vector<std::string> split_script_path(std::string_view name) {
  // The system reads a name up to its first NUL: a component holding one would be looked
  // for by its bytes and opened by the part before it.
  name = name.substr(0, name.find('\0'));
  std::vector<std::string> parts;
  std::string current;
  auto finish = [&] {
    if (!current.empty() && current != ".") parts.push_back(current);
    current.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // A '/' is never a trail byte: it separates even after a lead byte, as it does for
    // the system, which would otherwise read a link's `..` inside one component.
    if (is_sjis_lead(static_cast<unsigned char>(c)) && i + 1 < name.size() && name[i + 1] != '/') {
      current += c;
      current += name[++i];
    } else if (is_separator(c)) {
      finish();
    } else {
      current += c;
    }
  }
  finish();
  return parts;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (fold_character(a, i) != fold_character(b, j)) return false;
  return i == a.size() && j == b.size();
}

bool is_absolute_script_path(std::string_view name) {
  if (name.empty()) return false;
  if (is_separator(name[0])) return true;
  return name.size() >= 2 && name[1] == ':' && !is_sjis_lead(static_cast<unsigned char>(name[0]));
}

}  // namespace platform

}  // namespace tavorin
