// The script text as the engine reads it from its files.
#include "script_text.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/script_encoding.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Reads script files as bytes and turns them into one Shift-JIS text. join_numbered_files collects
// the slots through slot_text and read_file, then passes each through script_text, which applies
// text mode and converts marked UTF-8. has_define_label works on a finished text and tells whether
// it looks like a script.
constexpr int kScriptSlots = 100;

std::optional<std::string> slot_text(const fs::path& folder, int slot) {
  auto text = read_file(folder / (std::to_string(slot) + ".txt"));
  // The plain name wins: 05.txt is read only when 5.txt cannot be opened.
  if (!text && slot < 10) text = read_file(folder / ("0" + std::to_string(slot) + ".txt"));
  return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_name_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool is_define_at(const std::string& text, size_t at) {
  static const char kName[] = "define";
  for (size_t i = 0; i < sizeof kName - 1; ++i, ++at)
    if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != kName[i])
      return false;
  // The name must end here, so *DEFINE matches and *defined does not.
  return at == text.size() || !is_name_byte(text[at]);
}

}  // namespace

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings write errors into the result.
  return static_cast<bool>(out.flush());
}

std::optional<std::string> script_text(const std::string& bytes) {
  static const std::string mark = "\xEF\xBB\xBF";
  if (bytes.compare(0, mark.size(), mark) != 0) return as_text_mode(bytes);
  // A file with the UTF-8 mark is read as UTF-8 and turned into Shift-JIS, as the engine
  // reads it; the encoded script is always Shift-JIS.
  Utf8Conversion converted = utf8_script_to_sjis(as_text_mode(bytes.substr(mark.size())));
  if (!converted.complete) return std::nullopt;
  return converted.sjis;
}

std::string as_text_mode(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1a') break;
    // Only the CR directly before an LF is dropped; a lone CR stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

// Each slot up to the last file found is followed by one newline; the engine adds the
// last newline itself.
std::optional<JoinedScript> join_numbered_files(const fs::path& folder) {
  std::vector<std::optional<std::string>> slots;
  int last = -1;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    slots.push_back(slot_text(folder, slot));
    if (slots.back()) last = slot;
  }
  if (last < 0) return std::nullopt;
  JoinedScript joined;
  for (int slot = 0; slot <= last; ++slot) {
    if (slots[slot]) {
      std::optional<std::string> text = script_text(*slots[slot]);
      if (!text) {
        // The text joined so far is returned too, so callers must check unconvertible before using
        // it.
        joined.unconvertible = slot;
        return joined;
      }
      joined.text += *text;
      ++joined.files;
    }
    // Missing slots keep their newline: with only 0.txt and 2.txt, two newlines stand between the
    // texts.
    if (slot < last) joined.text += '\n';
  }
  return joined;
}

bool has_define_label(const std::string& text) {
  for (size_t line = 0; line < text.size();) {
    size_t at = line;
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at < text.size() && text[at] == '*') {
      ++at;
      while (at < text.size() && is_blank(text[at])) ++at;
      if (is_define_at(text, at)) return true;
    }
    // Skipping blanks never passes a newline, so searching from here finds the end of the same
    // line.
    line = text.find('\n', at);
    if (line == std::string::npos) break;
    ++line;
  }
  return false;
}

}  // namespace tavorin
