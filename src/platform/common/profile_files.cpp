// INI files and the per-user registry file.
#include "platform/common/profile_files.h"

#include "platform/common/file_resolution.h"
#include "platform/common/game_identity.h"
#include "platform/common/sjis_names.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

constexpr size_t kMaxValueBytes = 255;  // the 256-byte buffer of the Windows call, with its NUL

// Carriage returns go only from the end, so a CRLF line, split at its newline, loses the leftover
// '\r' along with its blanks.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view unquote(std::string_view value) {
  // The size check keeps a lone quote, which is both front and back, from passing as a pair and
  // making size - 2 wrap around. `"a"` gives a; `"a'` stays whole.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string cut_to_limit(std::string_view value) {
  size_t end = 0;
  while (end < value.size()) {
    // A lead byte with nothing after it counts as one byte, so the step never passes the end of
    // the value.
    size_t width =
        is_sjis_lead(static_cast<unsigned char>(value[end])) && end + 1 < value.size() ? 2 : 1;
    // With 254 bytes kept, a double-byte character would reach 256, so the result stops at 254.
    if (end + width > kMaxValueBytes) break;
    end += width;
  }
  return std::string(value.substr(0, end));
}

std::string read_text(const std::string& path) {
  std::string text;
  // A failed read becomes empty text, so callers cannot tell a missing file from an absent key.
  return read_whole_file(path, text) ? text : std::string();
}

// A bare file name meant the Windows folder, which here is a folder of our own.
std::optional<std::string> ini_path(const std::string& sjis_file) {
  if (split_script_path(sjis_file).size() > 1 || is_absolute_script_path(sjis_file))
    return resolve_path(sjis_file);
  return resolve_in(xdg_folder("XDG_CONFIG_HOME", ".config") + "/tavorin/windows", sjis_file);
}

}  // namespace

std::string profile_value(std::string_view text, std::string_view section, std::string_view key) {
  bool in_section = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // A last line without a newline uses up all the rest; npos + 1 would wrap to 0, remove nothing
    // and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      size_t close = line.find(']');
      // A header without its ']' matches no section, so the lines after it are ignored until the
      // next good header. For `[a]`, close is 2 and one character is compared.
      in_section = close != std::string_view::npos &&
                   same_name_ignoring_case(trim(line.substr(1, close - 1)), trim(section));
      continue;
    }
    // The first '=' splits the line, so `a=b=c` gives key a and value b=c.
    size_t equals = line.find('=');
    if (!in_section || equals == std::string_view::npos) continue;
    if (same_name_ignoring_case(trim(line.substr(0, equals)), trim(key)))
      return cut_to_limit(unquote(trim(line.substr(equals + 1))));
  }
  return {};
}

std::string read_ini_value(const std::string& file, const std::string& section,
                           const std::string& key) {
  auto path = ini_path(file);
  return path ? profile_value(read_text(*path), section, key) : std::string();
}

std::string read_registry_value(const std::string& key_path, const std::string& value_name) {
  std::string utf8 = read_text(xdg_folder("XDG_CONFIG_HOME", ".config") + "/tavorin/registry.ini");
  // The registry file is UTF-8 while names are matched in Shift-JIS, so the whole text is
  // converted first; the key path serves as the section name.
  return profile_value(utf8_to_sjis(utf8), key_path, value_name);
}

}  // namespace platform

}  // namespace tavorin
