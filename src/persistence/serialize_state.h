// The save file's fields in their order: one line of code for each, so that writing a
// snapshot and reading a file can never disagree.
#pragma once

#include <cstddef>
#include <vector>

#include "persistence/save_state.h"
#include "persistence/save_stream.h"

namespace tavorin {

// Every field of the snapshot, from the format version to the ruby face.
void serialize_state(SaveStream& io, SaveState& state);
// What the first save of a snapshot appends: the lookback pages, then the position as
// a line number and a colon count. Reading takes no more pages than the bytes hold.
void serialize_final_fields(SaveStream& io, SaveState& state);

// How many variables and array elements a file holds comes from the script, not from
// the file: reading needs `state` shaped first.
void shape_for_reading(SaveState& state, int local_variables,
                       const std::vector<size_t>& array_sizes);
// The shape of the running script: its first global variable and its declared arrays.
void shape_for_script(SaveState& state);

}  // namespace tavorin
