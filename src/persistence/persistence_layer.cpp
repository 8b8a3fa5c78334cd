// What the persistence layer brings at start-up: its commands and its answers to the
// engine.
#include "persistence/persistence_layer.h"

#include "engine/commands.h"
#include "engine/engine_hooks.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "interaction/input.h"
#include "persistence/global_files.h"
#include "persistence/persistence.h"
#include "persistence/save_picture.h"
#include "persistence/snapshot.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

// The read flags begin: one zeroed bit per script byte, filled from the read-flag file.
void cmd_kidokuskip() {
  interp.read_flags.assign(static_cast<size_t>(script.ScriptLength / 8), 0);
  load_read_flags_file();
}

}  // namespace

void connect_persistence_layer() {
  register_commands({{"kidokuskip", cmd_kidokuskip}});
  register_save_commands();
  register_global_file_commands();
  engine_hooks.settle_snapshot = settle_snapshot_of_pass;
  engine_hooks.record_label = record_label;
  engine_hooks.record_file = record_file;
  engine_hooks.file_log_contains = file_log_contains;
  engine_hooks.label_log_contains = label_log_contains;
  engine_hooks.save_for_error = [] { save_game(999); };
  input_hooks.write_global_files = write_global_files;
  input_hooks.save_slot = save_game;
  input_hooks.load_slot = load_game;
  input_hooks.slot_file_time = [](int slot) -> long long {
    auto path = platform::resolve_path(save_file_name(slot, "dat"));
    auto facts = path ? platform::regular_file_facts(*path) : std::nullopt;
    return facts ? facts->modified_ns / 1000000000 : -1;
  };
  input_hooks.slot_count = [] { return save_settings.savenumber; };
  input_hooks.slot_picture = save_picture_path;
}

void persistence_pass_defaults() {
  save_settings_defaults();
  global_files_pass_defaults();
  reset_snapshot();
}
// A new run takes its snapshots again (`saveon` is the interpreter's, reset with it).
void persistence_run_reset() { interp.saveon = true; }

}  // namespace tavorin
