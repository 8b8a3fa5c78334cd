// tavsave: prints what a saved game holds, field by field, for authors and bug reports,
// and tells where a damaged file breaks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "persistence/save_reading.h"

namespace tavorin {

// What the file does not say and the script does: how many variables lie below the
// first global one, and how many elements each declared array has.
struct GameShape {
  int local_variables = 200;
  std::vector<size_t> array_sizes;
  bool from_game = false;
  int script_length = 0x7FFFFFFF;  // bounds the saved positions; the script's when known
};

// The shape of the game in `folder`: its script's header line, and the `dim` (and
// `numalias`) statements of its *define block, read without running anything else.
// False, with `error` set, when the script cannot be read.
bool shape_of_game(const std::string& folder, GameShape& shape, std::string& error);

struct ReportOptions {
  bool every_field = false;  // also fields at their start values
};
void print_report(const std::string& file, size_t size, const SaveReading& reading,
                  const GameShape& shape, const ReportOptions& options);

}  // namespace tavorin
