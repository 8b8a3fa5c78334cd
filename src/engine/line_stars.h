// Where label lines may begin: the stars with only blanks before them on their line. The
// loader notes them piece by piece as it builds the image, while each piece is still in
// the cache, so that indexing the labels need not read the whole image again.
#pragma once

#include "engine/piece_scan.h"

namespace tavorin {

// Notes the line stars of the image from `from` to `to` (its end when -1), and its
// first NUL; after the first NUL nothing more is noted, as the label scan stops there.
void note_line_stars(int from, int to = -1);
// The same for bytes just appended at `at`, whose line stars and first NUL a scan of
// the piece already found.
void note_scanned_line_stars(int at, const PieceScan& scan);
// Whether only blanks stand between `position` and the start of its line.
bool begins_line_at(int position);
// Forgets the notes, for an image that starts again.
void clear_line_stars();
// Makes sure the notes describe the image as it is now.
void refresh_line_stars();

}  // namespace tavorin
