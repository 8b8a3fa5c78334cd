// Persistence: save games and the files that outlive one game (global variables, read
// flags, settings, name logs). What the rest of the engine calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/save_files.h"

namespace tavorin {

void write_global_files();
void load_global_variables();
void read_envdata_save_folder();
// The saved settings applied; `font_command` gives the font menu's command for a face
// (0 when the menu has none).
void apply_envdata(int (*font_command)(const std::string& face));
void load_name_logs();
// Fills the freshly zeroed read-flag bitmap from the read-flag file, when there is one.
void load_read_flags_file();
// The snapshot of the whole state, as a load ends with it (the interpreter's, before
// statements, copies only what changed: snapshot.h).
void take_snapshot();
bool file_log_contains(const std::string& name);
bool label_log_contains(const std::string& name);
void record_label(const std::string& name);
void record_file(const std::string& name);

}  // namespace tavorin
