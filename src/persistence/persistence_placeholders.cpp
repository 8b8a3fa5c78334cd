// Until the global files are built, nothing of them is written or read back and the
// name logs stay empty.
#include "persistence/persistence.h"

namespace tavorin {

void write_global_files() {}
void load_global_variables() {}
void read_envdata_save_folder() {}
void apply_envdata() {}
void load_name_logs() {}
void load_read_flags_file() {}
bool file_log_contains(const std::string&) { return false; }
bool label_log_contains(const std::string&) { return false; }
void record_label(const std::string&) {}
void record_file(const std::string&) {}

}  // namespace tavorin
