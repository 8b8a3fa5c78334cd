// Damaged save files, each loaded by a real run: a short file reads what it holds, with
// every missing number 0 and every missing text empty (so a file without its position
// resumes at the top of the script); anything no saved game can hold ends the run with
// "セーブデータが壊れています。". None of them crashes the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "game_run.h"
#include "save_file_builder.h"

namespace tavorin {

namespace {

// Offset 0 holds a jump, so that a run resumed at the top of the script shows the same
// text as one resumed where the intact file says (line 8, counted from 0). What a short
// file leaves at 0 (the window, the text mode) is set again before the text.
const char* const kScript =
    "goto *resumed\n"
    "*define\n"
    "dim ?0[3]\n"
    "game\n"
    "*start\n"
    "loadgame 1\n"
    "end\n"
    "*resumed\n"
    "setwindow 21,16,23,16,26,26,0,2,0,1,1,#999999,0,0,639,479:textmode 1\n"
    "$1の%1と?0[3]@\n"
    "end\n";

BuiltSave intact() {
  BuiltSave s;
  s.numbers = {{1, 7}};
  s.strings = {{1, "STRINGMARK"}};
  s.win_x1 = 0x12345678;
  s.sprites[500] = {"", 0x13572468, 0, 0, 0};
  s.arrays = {{1, 2, 3, 0x0A0B0C0D}};
  s.pages = {"PAGEONE", "PAGETWO"};
  s.line = 8;
  return s;
}

std::string int_bytes(int v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

// The file cut `into` bytes after the start of `marker`.
std::string cut_inside(const std::string& file, const std::string& marker, size_t into) {
  size_t at = file.find(marker);
  EXPECT_NE(at, std::string::npos);
  return file.substr(0, at + into);
}

struct DamagedCase {
  const char* what;
  std::function<std::string()> file;
  const char* outcome;  // the text printed, or the error
};

const char* const kDamaged = "エラー: セーブデータが壊れています。";
const char* const kFromTheTop = "の０と０@";
const char* const kWhole = "STRINGMARKの７と１６８４９６１４１@";  // 0x0A0B0C0D

class DamagedSaveTest : public GameFolderTest {};

TEST_F(DamagedSaveTest, EachEndsInTheFormatsResult) {
  const DamagedCase cases[] = {
      {"intact", [] { return intact().file(); }, kWhole},
      {"empty", [] { return std::string(); }, kFromTheTop},
      {"cut inside an int", [] { return cut_inside(intact().file(), int_bytes(0x12345678), 2); },
       kFromTheTop},
      {"cut inside the sprites",
       [] { return cut_inside(intact().file(), int_bytes(0x13572468), 1); }, kFromTheTop},
      {"cut inside a string", [] { return cut_inside(intact().file(), "STRINGMARK", 6); },
       "STRINGの７と０@"},
      {"cut inside the arrays",
       [] { return cut_inside(intact().file(), int_bytes(0x0A0B0C0D), 3); }, "STRINGMARKの７と０@"},
      {"cut inside the log", [] { return cut_inside(intact().file(), "PAGETWO", 3); }, kWhole},
      {"cut inside the colon count",
       [] {
         std::string f = intact().file();
         return f.substr(0, f.size() - 2);
       },
       kWhole},
      {"a page count beyond what the file holds",
       [] {
         BuiltSave s = intact();
         std::string f = s.file();
         std::string tail = int_bytes(2) + "PAGEONE" + std::string(1, '\0');
         size_t at = f.rfind(tail);
         return f.replace(at, 4, int_bytes(0x7FFFFFFF));
       },
       kWhole},
      {"version 7 reads as version 1",
       [] {
         BuiltSave s = intact();
         std::string f = s.file();
         return f.replace(0, 4, int_bytes(7));
       },
       kWhole},
      {"a string over 16 MiB",
       [] {
         BuiltSave s = intact();
         s.strings[1] = std::string((16 << 20) + 1, 'a');
         return s.file();
       },
       kDamaged},
      {"a call stack 1001 deep",
       [] {
         BuiltSave s = intact();
         s.call_stack.assign(1001, 5);
         return s.file();
       },
       kDamaged},
      {"a negative call stack depth",
       [] {
         BuiltSave s = intact();
         s.call_stack = {5};
         std::string f = s.file();
         size_t at = f.find(int_bytes(1) + int_bytes(5) + int_bytes(0));  // depth, entry, monocro
         return f.replace(at, 4, int_bytes(-1));
       },
       kDamaged},
      {"a return position beyond the script",
       [] {
         BuiltSave s = intact();
         s.call_stack = {1 << 20};
         return s.file();
       },
       kDamaged},
      {"a loop frame of variable 4096",
       [] {
         BuiltSave s = intact();
         s.call_stack = {4096, 10, 1, -5};
         return s.file();
       },
       kDamaged},
      {"a call stack cut short of its entries",
       [] {
         BuiltSave s = intact();
         s.call_stack = {5, 6};
         std::string f = s.file();
         return f.substr(0, f.find(int_bytes(2) + int_bytes(5) + int_bytes(6)) + 8);
       },
       kDamaged},
      {"a line beyond the script",
       [] {
         BuiltSave s = intact();
         s.line = 500;
         return s.file();
       },
       kDamaged},
      {"more colons than the line has",
       [] {
         BuiltSave s = intact();
         s.colons = 2;
         return s.file();
       },
       kDamaged},
      {"a negative line",
       [] {
         BuiltSave s = intact();
         s.line = -1;
         return s.file();
       },
       kDamaged},
      {"a negative column count",
       [] {
         BuiltSave s = intact();
         s.columns = -1;
         return s.file();
       },
       kDamaged},
      {"a background colour that is no colour",
       [] {
         BuiltSave s = intact();
         s.background = "#zz0000";
         return s.file();
       },
       kDamaged},
      {"a text colour beyond a byte",
       [] {
         BuiltSave s = intact();
         s.green = 256;
         return s.file();
       },
       kDamaged},
      // The text colour of -1 is none.
      {"bytes of 0xFF", [] { return std::string(4096, '\xFF'); }, kDamaged},
  };
  script(kScript);
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    write("save1.dat", c.file());
    EngineRun run = play();
    std::string outcome = error_of(run);
    if (outcome.empty() && !texts_of(run).empty()) outcome = texts_of(run).back();
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(run.status, outcome == kDamaged ? 1 : 0) << run.err;
  }
}

}  // namespace

}  // namespace tavorin
