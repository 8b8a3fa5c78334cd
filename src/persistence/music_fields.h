// The music of a saved game: what the players hold when a snapshot is taken, and the
// music a load starts again.
#pragma once

namespace tavorin {

struct SaveState;

void capture_music_fields(SaveState& state);
// The names and loop flags back as the file holds them; then what was playing starts
// again: the CD track, the MIDI, a looping wave (one that played once stays silent), the
// BGM and the two-part BGM.
void restart_saved_music(const SaveState& state);

}  // namespace tavorin
