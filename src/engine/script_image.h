// The script image: every script file in one byte array, its labels, and the header
// line (screen mode, first global variable number).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LabelEntry {
  int position;      // where execution continues after a jump to the label
  std::string name;  // without the '*', lower case
};

struct ScriptImageState {
  // Shift-JIS bytes; always ends with a newline, and a NUL follows ScriptLength bytes.
  std::string ScriptImage = std::string("\n", 1);
  int ScriptLength = 1;
  int ScriptPos = 0;
  int ScriptFileEnds[100] = {};
  int plain_script = 0;
  int GlobalBorder = 200;
  int errorsave_on = 0;
  std::vector<LabelEntry> LabelTable;
  // Which source the image came from, for error locations: "" for numbered text files,
  // else "tavotxt.dat" or "tavotxt.zat".
  std::string encoded_file;
};
extern ScriptImageState script;

// The byte at ScriptPos + offset (the NUL after the image for positions past it).
inline unsigned char script_byte(int offset = 0) {
  int p = script.ScriptPos + offset;
  if (p < 0 || p >= static_cast<int>(script.ScriptImage.size())) return 0;
  return static_cast<unsigned char>(script.ScriptImage[p]);
}

void load_script();
void build_label_table();
// The row of a label (name folded to lower case), or -1.
int find_label(std::string_view name);

// The file name and line of an image position, as error reports show them.
struct ScriptLocation {
  std::string file;  // "02.txt", "tavotxt.dat"
  int line;
};
ScriptLocation locate_position(int position);

// Puts the image state back to its start values (unit tests, engine pass start).
void reset_script_image();
