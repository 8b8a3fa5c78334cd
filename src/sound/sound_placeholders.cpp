// Until sound playback is built, the engine runs silent: nothing plays and nothing is
// ever playing.
#include "sound/sound.h"

namespace tavorin {

void stop_all_media(bool) {}
void play_system_sound(const std::string&) {}
int wave_is_playing() { return 0; }
int channel_is_playing(int) { return 0; }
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

}  // namespace tavorin
