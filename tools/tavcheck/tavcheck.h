// tavcheck: reads a game as the engine would and reports the faults of its script
// without running it.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity;
  int position;      // image offset; -1 for a finding about the game folder itself
  std::string file;  // filled from the position, or given for a folder finding
  int line = 0;
  std::string message;  // UTF-8
};

struct Findings {
  std::vector<Finding> list;
  void error(int position, std::string message) {
    list.push_back({Severity::Error, position, "", 0, std::move(message)});
  }
  void warning(int position, std::string message) {
    list.push_back({Severity::Warning, position, "", 0, std::move(message)});
  }
  void folder(Severity severity, std::string file, std::string message) {
    list.push_back({severity, -1, std::move(file), 0, std::move(message)});
  }
};

// Loads the script of the game folder (the current directory) into the engine's image,
// as the engine does; a loading error becomes a finding. False when there is no script.
bool load_game_script(Findings& findings);
// The statements, labels and operands of the loaded image; whether the define block
// turns the archives on.
bool check_statements(Findings& findings);
// The files of the game folder and what the script loads from them.
void check_folder(Findings& findings, bool archive_mode);
// Resolves a resource name as the engine would (plain file, then the archives).
bool resource_exists(const std::string& name);
// What the script last set of the text window and of ruby, as far as literal operands
// tell (0: not known).
struct TextSettings {
  int font_h = 0, line_gap = -1;
  bool ruby_on = false;
  int ruby_h = -1;  // -1: half the character height
};
// An operand as written: a string literal's text between its quotes, or the bytes.
struct OperandText {
  int start;
  bool literal;
  std::string text;
};
// The plug-ins that string literals name.
void check_plugins(Findings& findings, const std::string& command,
                   const std::vector<OperandText>& ops);
// "" when the engine would load the plug-in of that name, else what stands in the way.
std::string missing_plugin(const std::string& name);
// Whether the simple archive (read for tavunarc.dll entries of `arc`) holds the name.
bool simple_archive_holds(const std::string& archive, const std::string& name);
// The folders that `addtavdir` may name at some point of the run, as far as literals
// tell; `unknown` when one is named by a run-time value.
struct SecondArchiveFolders {
  std::vector<std::string> named;
  bool unknown = false;
};
extern SecondArchiveFolders second_archive_folders;
// The text lines of the loaded image.
void check_text_line(Findings& findings, int start, int end, const TextSettings& text);

// Shift-JIS bytes → UTF-8 for messages (names in the script).
std::string to_utf8(const std::string& sjis);

}  // namespace tavorin
