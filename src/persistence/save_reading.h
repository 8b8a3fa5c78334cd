// Reading a save file: its bytes into a SaveState, with what no saved game can hold
// found before anything is restored. Loads, the save tool and the fuzz target share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_state.h"
#include "persistence/save_stream.h"

namespace tavorin {

struct SaveReading {
  SaveState state;
  // The file ended inside or before this field: what follows reads as 0 and "", as a
  // short file is read. Not an error.
  bool cut = false;
  SaveField cut_at;
  // A value no saved game can have (a string longer than any the engine keeps, a call
  // stack that is none the engine makes, a negative line count): the file is damaged.
  bool damaged = false;
  SaveField damaged_at;
};

// `local_variables` and `array_sizes` are the running script's (the file does not
// hold them); `script_length` bounds the saved positions on the call stack.
SaveReading read_save_bytes(std::string_view bytes, int local_variables,
                            const std::vector<size_t>& array_sizes, int script_length);

// The script position a saved line number and colon count name in the current script:
// past that many newlines, then that many ':' on that line. -1 when the script has no
// such place.
int saved_position_in_script(int line, int colons);

}  // namespace tavorin
