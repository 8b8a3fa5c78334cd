// The label scan as the loader describes it, byte by byte over the script image: the
// table that build_label_table must give, for the targets that load scripts.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"

namespace tavorin {

using Labels = std::vector<std::pair<std::string, int>>;

// Blanks and newlines stepped over, a label at a '*', any other line skipped; false
// where the indexing reports an error.
inline bool plain_label_scan(Labels& labels) {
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

// The label table as build_label_table left it, found again through find_label; false
// when a row does not find itself.
inline bool indexed_labels(Labels& labels) {
  for (size_t row = 0; row < script.LabelTable.size(); ++row) {
    const LabelEntry& label = script.LabelTable[row];
    if (find_label(label.name) != static_cast<int>(row)) return false;
    labels.emplace_back(label.name, label.position);
  }
  return true;
}

}  // namespace tavorin
