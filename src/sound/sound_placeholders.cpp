// Until sound playback is built, the engine runs silent: nothing plays and nothing is
// ever playing.
#include "sound/sound.h"

namespace tavorin {

namespace {
std::string chosen_cd_drive;  // the CD-drive dialog's choice, kept for when it opens again
}  // namespace

void stop_all_media(bool) {}
void play_system_sound(const std::string&) {}
void play_channel_file(int, const std::string&, bool) {}
bool wave_is_playing() { return false; }
bool channel_is_playing(int) { return false; }
void start_audio_thread() {}
void stop_audio() {}
void close_cd_device() {}
void stop_cd_player() {}
void close_wave_player() {}
void stop_all_channels() {}
void load_ogg_decoder() {}
void play_voice_wave(const std::string&) {}
void play_voice_channel0(const std::string&) {}
void play_voice_bgm(const std::string&) {}
bool bgm_voice_finished() { return true; }

// The menu bar and the dialogs find the sound on at full volume, and change nothing.
void set_wave_on(bool) {}
bool wave_on() { return true; }
bool cdda_on() { return true; }
void switch_cdda_on() {}
void switch_cdda_off() {}
VolumeSetting volume_setting() { return {}; }
void apply_volume_setting(const VolumeSetting&, bool) {}
std::string& cd_drive_setting() { return chosen_cd_drive; }
void restart_cd_track() {}
void stop_voice_on_click() {}

void poll_channel_ends() {}
void poll_cd_loop() {}
void poll_midi_loop() {}
void poll_bgm_loop() {}
void poll_wave_loop() {}

}  // namespace tavorin
