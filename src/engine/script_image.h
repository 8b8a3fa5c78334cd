// The script image: every script file in one byte array, its labels, and the header
// line (screen mode, first global variable number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label_index.h"

namespace tavorin {

struct LabelEntry {
  int position;      // where execution continues after a jump to the label
  std::string name;  // without the '*', lower case
};

struct ScriptImageState;
extern ScriptImageState script;

struct ScriptImageState {
  // The engine's state, under its established names.
  // Shift-JIS bytes; always ends with a newline, and a NUL follows ScriptLength bytes.
  std::string ScriptImage = std::string("\n", 1);
  int ScriptLength = 1;
  int ScriptPos = 0;
  int ScriptFileEnds[100] = {};
  bool plain_script = false;
  int GlobalBorder = 200;
  bool errorsave_on = false;
  std::vector<LabelEntry> LabelTable;

  // Kept by this implementation alone: name → row of LabelTable; the table stays the truth
  // (names are unique, so the first match is the only match).
  LabelIndex label_rows{[](int row) { return std::string_view(script.LabelTable[row].name); }};
  // The stars that begin a line (after blanks only), in order, and the first NUL (or
  // -1), noted while the loader had the bytes at hand; for the image of
  // `line_stars_generation` only.
  std::vector<int> line_stars;
  int first_nul = -1;
  uint32_t line_stars_generation = 0;
  // Which source the image came from, for error locations: "" for numbered text files,
  // else "tavotxt.dat" or "tavotxt.zat".
  std::string encoded_file;
  // Changes with every load (never 0 for a loaded image), so that what was learnt about
  // an earlier image is never taken for this one.
  uint32_t generation = 0;
};

constexpr int kMaxLabels = 10000;

// The byte at ScriptPos + offset (the NUL after the image for positions past it).
inline unsigned char script_byte(int offset = 0) {
  int p = script.ScriptPos + offset;
  if (p < 0 || p >= static_cast<int>(script.ScriptImage.size())) return 0;
  return static_cast<unsigned char>(script.ScriptImage[p]);
}

// Reads the script files of the current folder into the image (numbered text files,
// else tavotxt.zat, else tavotxt.dat) and applies the header line.
void load_script();
// Whether the game folder holds a file load_script would read.
bool game_has_script();
// Builds the image from bytes already in memory, as load_script does for one text file
// 0.txt read `piece_size` bytes at a time (tests, fuzzing, benchmarks).
void load_script_from_text(std::string_view text, size_t piece_size = 64 * 1024);
void build_label_table();
// Gives the image a new generation after bytes of it were rewritten in place, so that
// nothing learnt about the old bytes is used again.
void note_image_changed();
// The offset of the next newline or NUL at or after `from` (which it does not consume).
int end_of_line(int from);
// The row of a label (name folded to lower case), or -1.
int find_label(std::string_view name);

// The file name and line of an image position, as error reports show them; "" and 0
// for a position in a slot that no file filled (the end of the image, a folder without
// a script).
struct ScriptLocation {
  std::string file;  // "02.txt", "tavotxt.dat"
  int line;
};
ScriptLocation locate_position(int position);
// The same as the debug window names it: "%d.txt" of the slot whatever file filled it
// (or none), or the encoded file.
ScriptLocation locate_slot_position(int position);

// Puts the image state back to its start values (unit tests, engine pass start).
void reset_script_image();

}  // namespace tavorin
