// The picture beside each saved game: the screen as it stood at the snapshot, made small
// and written as "save%d.png" beside the slot's file. Nothing a script reads looks at it;
// the save and load dialogs show it.
#pragma once

#include <string>

namespace tavorin {

// The picture's size for a screen of width × height: 160 pixels wide (120 high for
// 640 × 480), its height keeping the screen's aspect, at least 1.
struct PictureSize {
  int width = 0, height = 0;
};
PictureSize save_picture_size(int width, int height);

// Keeps the window's picture for the snapshot being taken (copied only once the window
// is about to change).
void note_screen_at_snapshot();
// Writes the slot's picture from the copy (a temporary file renamed over the old one).
// A picture that cannot be made or written never fails the save: a stale one is
// removed, so no slot shows another game's screen, and a warning goes to stderr.
void write_save_picture(int slot);
// The slot's picture on disk, or "" when it has none.
std::string save_picture_path(int slot);

}  // namespace tavorin
