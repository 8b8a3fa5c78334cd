// The script text as the engine reads it: numbered text files joined, text mode, and
// the define label that every script has.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavorin {

std::optional<std::string> read_file(const std::filesystem::path& path);
bool write_file(const std::filesystem::path& path, const std::string& bytes);

// What the engine reads from one text file: CR LF as LF, and nothing after a 0x1A byte.
std::string as_text_mode(const std::string& bytes);

// The bytes of a script file as the engine makes them: text mode, and a file that
// begins with the UTF-8 mark converted to Shift-JIS; nullopt when such a file holds a
// character without a Shift-JIS form or bytes that are no UTF-8.
std::optional<std::string> script_text(const std::string& bytes);

struct JoinedScript {
  std::string text;
  int files = 0;
  int unconvertible = -1;  // the slot of a UTF-8 file that cannot be converted
};

// The numbered files of `folder` (0.txt … 99.txt, 00.txt … 09.txt) joined as the engine
// joins them, or nullopt when there is none.
std::optional<JoinedScript> join_numbered_files(const std::filesystem::path& folder);

// True when a line of `text` is the label *define: its first non-blank byte a `*`, then
// optional blanks and the name in any case.
bool has_define_label(const std::string& text);

}  // namespace tavorin
