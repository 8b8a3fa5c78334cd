// The settings dialogs of the menu bar and the VERSION box.
#pragma once

namespace tavorin {

void show_version_or_debug_dialogs();
void run_volume_dialog();
void run_text_speed_dialog();
void run_auto_speed_dialog();
void run_cd_drive_dialog();

}  // namespace tavorin
