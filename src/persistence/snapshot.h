// The snapshot: the state at the start of the last statement that began on an empty
// page, kept as a structured copy and made bytes only when a slot is written.
#pragma once

#include <cstdint>

#include "persistence/save_state.h"

namespace tavorin {

struct SnapshotBuffer {
  // The engine's state, under its established names.
  SaveState state;
  bool snapshot_final = false;  // the lookback pages and the position are appended

  // Kept by this implementation alone: the copy is brought up to date from what changed
  // since it was made (the interpreter's pass counts and the variables' change lists).
  bool complete = false;  // every part of `state` has been copied at least once
  uint64_t state_passes = 0, variable_passes = 0;
  // The window's picture at the snapshot is kept (platform::keep_window_picture), for
  // the picture beside the save.
  bool screen_kept = false;
};
extern SnapshotBuffer snapshot;

// The snapshot the interpreter noted at the start of a pass (interp.snapshot_position),
// kept when a statement that is not quiet begins. Only what the passes since the last
// copy can have changed is copied again; the plain paths copy everything.
void settle_snapshot_of_pass();
// The snapshot as the file will hold it: the lookback pages and the position appended
// when that has not been done for this snapshot.
SaveState& final_snapshot();
// Forgets the copy (engine pass start and tests): the next snapshot copies everything.
void reset_snapshot();

}  // namespace tavorin
