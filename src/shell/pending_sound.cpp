// Stand-ins until the sound players take the menu settings and the timer polls.
#include "shell/peer_hooks.h"

namespace tavorin {

namespace {
std::string pending_cd_drive;
}

void set_wave_on(int) {}
int wave_on() { return 1; }
int cdda_on() { return 1; }
void switch_cdda_on() {}
void switch_cdda_off() {}
VolumeSetting volume_setting() { return {}; }
void apply_volume_setting(const VolumeSetting&, bool) {}
std::string& cd_drive_setting() { return pending_cd_drive; }
void restart_cd_track() {}
void stop_voice_on_click() {}
void poll_channel_ends() {}
void poll_cd_loop() {}
void poll_midi_loop() {}
void poll_bgm_loop() {}
void poll_wave_loop() {}

}  // namespace tavorin
