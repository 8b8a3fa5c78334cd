// Saved games on disk: the slot files, the settings of saving, and the two operations
// the menus and the commands call.
#pragma once

#include <string>

#include "graphics/surface.h"

namespace tavorin {

struct SaveSettings {
  // The engine's state, under its established names.
  std::string SaveFolder;       // `savedir`: the folder of the saves, "" = beside the game
  int savenumber = 9;           // slots the save and load menus show
  std::string loadgosub_label;  // called after every load; "" = none
  Surface screenshot;           // `getscreenshot`'s picture; none until it is made
};
extern SaveSettings save_settings;

// "save%d.dat" / "save%d.ss" for the slot, inside SaveFolder when one is set.
std::string save_file_name(int slot, const char* extension);

// Writes the current snapshot to the slot's file (a temporary file beside it, renamed
// over it); with the background made by `bgcpy` its picture goes to the ".ss" file, else
// that file is removed; the small picture of the screen at the snapshot goes to the
// ".png" file. False when the file could not be written whole; the result value
// getret reads is then 1, else 0.
bool save_game(int slot);
// Restores the slot: the variables, the script position, the scene and the window, the
// log and the music. False, with nothing changed, when the slot has no file; a file that
// no saved game can be ends the run with "セーブデータが壊れています。".
bool load_game(int slot);

// Start values of an engine pass.
void save_settings_defaults();
void register_save_commands();

}  // namespace tavorin
