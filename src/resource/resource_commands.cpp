// The define-block commands that switch archive reading on and name the plug-in
// archives and sound-press plug-ins; the file commands (file_commands.cpp) join them.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "platform/text_encoding.h"
#include "resource/archive_index.h"
#include "resource/archive_names.h"
#include "resource/file_commands.h"
#include "resource/resource.h"
#include "resource/resource_layer.h"

namespace tavorin {

using platform::sjis;

// Script commands write the archive settings into one shared object, which the archive lookup
// reads afresh on each search. connect_resource_layer ties the command names to their handlers,
// and resource_pass_defaults puts the object back to its defaults, so a setting lasts only until
// the next pass.
ResourceSettings resource_settings;

namespace {

void cmd_tav() { resource_settings.archive_mode = true; }

// Switches archive mode on by itself, so `tav` need not come first. Together with tv3 the lead is
// 1 + 2 = 3 bytes.
void cmd_tv2() {
  resource_settings.archive_mode = true;
  resource_settings.tv2_mode = true;
}

void cmd_tv3() {
  resource_settings.archive_mode = true;
  resource_settings.tv3_mode = true;
}

void cmd_tavdir() {
  resource_settings.ArchiveFolder = without_trailing_backslash(read_string_operand());
}

// Kept as given, unlike the folder of tavdir; tav_find drops the trailing backslash when it
// searches.
void cmd_addtavdir() { resource_settings.ArchiveFolder2 = read_string_operand(); }

void cmd_arc() {
  std::string setting = read_string_operand();
  // Tested before the push: the 50th setting passes, the 51st is reported.
  if (resource_settings.ArchivePlugins.size() >= kMaxArchivePlugins)
    report_error(sjis("エラー"), sjis("SPI設定が多すぎます。"));
  resource_settings.ArchivePlugins.push_back(setting);
}

void cmd_soundpressplgin() {
  std::string setting = read_string_operand();
  if (resource_settings.SoundPressPlugins.size() >= kMaxSoundPressPlugins)
    report_error(sjis("エラー"), sjis("Sound press plug-in設定が多すぎます。"));
  resource_settings.SoundPressPlugins.push_back(setting);
}

}  // namespace

void connect_resource_layer() {
  register_commands({
      {"tav", cmd_tav},
      {"tv2", cmd_tv2},
      {"tv3", cmd_tv3},
      {"tavdir", cmd_tavdir},
      {"addtavdir", cmd_addtavdir},
      {"arc", cmd_arc},
      {"soundpressplgin", cmd_soundpressplgin},
  });
  register_file_commands();
}

void resource_pass_defaults() {
  // Replacing the whole object also empties both plug-in lists, so their limits count from zero
  // again.
  resource_settings = ResourceSettings{};
  recheck_archive_indexes();
}

}  // namespace tavorin
