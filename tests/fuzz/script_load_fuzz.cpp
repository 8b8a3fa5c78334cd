// Fuzz target: any bytes as a script file are loaded, their header applied and their
// labels indexed; the result is a normal image or a script error, never a crash. The
// label table must also equal what a plain byte-by-byte scan of the image finds.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "shell/app.h"

namespace {

using Labels = std::vector<std::pair<std::string, int>>;

// The scan as the loader describes it: blanks and newlines stepped over, a label at a
// '*', any other line skipped; false where the indexing reports an error.
bool plain_scan(Labels& labels) {
  const char* image = script.ScriptImage.c_str();
  std::set<std::string> names;
  script.ScriptPos = 0;
  try {
    for (;;) {
      char c = image[script.ScriptPos];
      if (c == '\0') return true;
      if (c == ' ' || c == '\t' || c == '\n') {
        ++script.ScriptPos;
      } else if (c == '*') {
        std::string name = read_label_operand();
        if (!names.insert(name).second || labels.size() >= kMaxLabels) return false;
        int p = script.ScriptPos;
        while (image[p] == ' ' || image[p] == '\t') ++p;
        if (image[p] == '\n') ++p;
        labels.emplace_back(name, p);
        script.ScriptPos = p;
      } else {
        script.ScriptPos = end_of_line(script.ScriptPos);
      }
    }
  } catch (const ProgramExit&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (platform::init_for_tests(), true);
  (void)ready;
  reset_script_image();
  shell.ScreenWidth = 640;
  shell.ScreenHeight = 480;
  bool indexed = true;
  try {
    load_script_from_text(std::string_view(reinterpret_cast<const char*>(data), size));
    build_label_table();
  } catch (const ProgramExit&) {
    indexed = false;
  }
  Labels expected;
  bool scanned = plain_scan(expected);
  if (indexed != scanned) __builtin_trap();
  if (!indexed) return 0;
  if (expected.size() != script.LabelTable.size()) __builtin_trap();
  for (size_t row = 0; row < expected.size(); ++row) {
    const LabelEntry& label = script.LabelTable[row];
    if (label.name != expected[row].first || label.position != expected[row].second) __builtin_trap();
    if (find_label(label.name) != static_cast<int>(row)) __builtin_trap();
  }
  return 0;
}
