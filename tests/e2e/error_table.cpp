// Reading a row of the script error table and writing it out as a case folder.
#include "error_table.h"

#include <iconv.h>

#include <fstream>
#include <optional>
#include <vector>

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Strips spaces only, so tabs stay; text that is empty or all spaces gives an empty string.
std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The result holds at least one part, since the tail after the last separator is pushed even when
// empty; the caller can therefore read the first field unchecked.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// Scripts are stored in Shift-JIS, as games ship them.
std::optional<std::string> shift_jis(const std::string& utf8) {
  iconv_t to_sjis = iconv_open("CP932", "UTF-8");
  if (to_sjis == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(utf8.size(), '\0');  // no character grows in Shift-JIS
  char* in = const_cast<char*>(utf8.data());
  char* at = out.data();
  size_t in_left = utf8.size(), out_left = out.size();
  // On success iconv lowers out_left by the bytes it wrote, which is what the resize below relies
  // on to cut off the unused tail.
  const bool converted = iconv(to_sjis, &in, &in_left, &at, &out_left) != static_cast<size_t>(-1);
  iconv_close(to_sjis);
  if (!converted) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Only quotes and backslashes gain a backslash, so a"b becomes "a\"b"; other bytes pass
    // through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

struct ErrorCase {
  std::string file, line, script, title, message;
};

// Turns the five fields into a case, or sets error and returns nothing. The first field, the row's
// name, is left to the caller.
std::optional<ErrorCase> parse_row(const std::vector<std::string>& fields, std::string& error) {
  if (fields.size() != 5) {
    error = "a row has five fields";
    return std::nullopt;
  }
  const std::string location = trimmed(fields[1]);
  const size_t colon = location.find(':');
  // The last test is needed because a search starting at the end of the string finds no non-digit,
  // which would let "a.txt:" pass with an empty line number.
  if (colon == std::string::npos ||
      location.find_first_not_of("0123456789", colon + 1) != std::string::npos ||
      colon + 1 == location.size()) {
    error = "the location is FILE:LINE, not " + location;
    return std::nullopt;
  }
  ErrorCase row{location.substr(0, colon), location.substr(colon + 1), "", trimmed(fields[3]),
                trimmed(fields[4])};
  // Each part becomes a line with its own newline: "a / b" gives "a\nb\n", and an empty field
  // gives a single newline.
  for (const std::string& script_line : split(trimmed(fields[2]), " / "))
    row.script += script_line + "\n";
  return row;
}

bool write_case(const ErrorCase& row, const fs::path& folder, std::string& error) {
  // Converting before anything is created means a script that cannot be encoded leaves no folder
  // behind.
  std::optional<std::string> script = shift_jis(row.script);
  if (!script) {
    error = "the script has a character that Shift-JIS lacks";
    return false;
  }
  fs::create_directories(folder);
  std::ofstream(folder / row.file, std::ios::binary) << *script;
  std::ofstream(folder / "expect")
      << "exit 1\n"
      << "trace {\"ev\":\"error\",\"title\":" << json_string(row.title)
      << ",\"message\":" << json_string(row.message) << ",\"file\":" << json_string(row.file)
      << ",\"line\":" << row.line << "}\n"
      << "trace {\"ev\":\"exit\",\"code\":1}\n"
      << "stderr-line " << row.file << ":" << row.line << ": " << row.title << ": " << row.message
      << "\n"
      << "no-stderr warning:\n";
  return true;
}

}  // namespace

bool write_error_case(const fs::path& table, const std::string& name, const fs::path& folder,
                      std::string& error) {
  std::ifstream in(table);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = split(line, " | ");
    // The first row with this name settles the result, even when it turns out malformed; later
    // duplicates are not looked at.
    if (trimmed(fields[0]) != name) continue;
    std::optional<ErrorCase> row = parse_row(fields, error);
    if (!row) error = name + ": " + error;
    return row && write_case(*row, folder, error);
  }
  error = "no row " + name + " in " + table.string();
  return false;
}

}  // namespace tavorin
