// Saving: the snapshot written to its slot's file, whole or not at all, the ".ss"
// picture of a background made by `bgcpy`, and the small picture of the screen.
#include <cstdio>

#include "graphics/bmp_writer.h"
#include "interaction/input.h"
#include "persistence/persistence.h"
#include "persistence/save_files.h"
#include "persistence/save_picture.h"
#include "persistence/serialize_state.h"
#include "persistence/snapshot.h"
#include "platform/platform.h"

namespace tavorin {

SaveSettings save_settings;

namespace {

constexpr const char* kBackgroundCopy = "*bgcpy";

}  // namespace

std::string save_file_name(int slot, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "save%d.%s", slot, extension);
  if (save_settings.SaveFolder.empty()) return name;
  return save_settings.SaveFolder + "\\" + name;
}

std::string snapshot_bytes() {
  SaveState& state = final_snapshot();
  std::string bytes;
  bytes.reserve(64 * 1024);
  SaveStream io = SaveStream::writer(bytes);
  serialize_state(io, state);
  serialize_final_fields(io, state);
  return bytes;
}

bool save_game(int slot) {
  std::string bytes = snapshot_bytes();
  std::string path = platform::path_for_writing(save_file_name(slot, "dat"));
  bool written = platform::write_file_atomic(path, bytes);
  input.return_value = written ? 0 : 1;
  if (!written) return false;
  std::string picture = platform::path_for_writing(save_file_name(slot, "ss"));
  const Surface& background = screen.BackgroundSurface;
  if (snapshot.state.background == kBackgroundCopy && background.has_picture())
    platform::write_file_atomic(picture, bmp_bytes(background.dib));
  else
    platform::remove_file(picture);
  write_save_picture(slot);
  platform::TraceEvent("save").num("slot", slot);
  return true;
}

// The save folder is the global files' to set (it is read before the defaults).
void save_settings_defaults() {
  surface_free(save_settings.screenshot);
  save_settings.savenumber = 9;
  save_settings.loadgosub_label.clear();
}

}  // namespace tavorin
