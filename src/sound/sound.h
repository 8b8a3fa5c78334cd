// Sound: the players, the sound channels, the audio thread, volumes and fades.
// What the rest of the engine calls; sound playback fills these in.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

struct SoundFadeTimes {
  int cd_fadeout_ms = 1000;
  int bgm_fadeout_ms = 0;
  int bgm_fadein_ms = 0;
};
extern SoundFadeTimes fades;

struct VoiceState {
  int voice_through_bgm = 0;  // an `mv` voice line has played: auto mode waits on the BGM player
};
extern VoiceState voices;

// Stops CD, MIDI, wave, BGM and the movie; `channel_stop` also stops the channels.
void stop_all_media(bool channel_stop);
void play_system_sound(const std::string& file);
int wave_is_playing();
int channel_is_playing(int channel);
void start_audio_thread();
void stop_audio();
void close_cd_device();
void stop_cd_player();
void close_wave_player();
void stop_all_channels();
void load_ogg_decoder();
// The voice shortcuts of text lines: v (wave player), dv (channel 0), mv (BGM player).
// False when the command name is none of them.
bool play_voice_shortcut(std::string_view name);
void play_voice_wave(const std::string& file);
void play_voice_channel0(const std::string& file);
void play_voice_bgm(const std::string& file);
// The last voice line of the script was an `mv` voice (played through the BGM player).
bool voice_played_through_bgm();
// Auto mode: has the voice played through the BGM player finished?
bool bgm_voice_finished();

}  // namespace tavorin
