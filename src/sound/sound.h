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
  // An `mv` voice line has played: auto mode waits on the BGM player.
  bool voice_through_bgm = false;
};
extern VoiceState voices;

// Stops CD, MIDI, wave, BGM and the movie; `channel_stop` also stops the channels.
void stop_all_media(bool channel_stop);
void play_system_sound(const std::string& file);
// Plays a sound file on channel 0–51, once or looped; an empty name stops the channel.
void play_channel_file(int channel, const std::string& file, bool loop);
bool wave_is_playing();
bool channel_is_playing(int channel);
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

// The settings of the menu bar and the volume and CD-drive dialogs.
void set_wave_on(bool on);
bool wave_on();  // sound effects and voices are on
bool cdda_on();  // CD-DA music is on
// CD-DA switched on from the menu: when it was off, the current track plays again.
void switch_cdda_on();
// CD-DA switched off from the menu: the CD device is stopped and closed.
void switch_cdda_off();
struct VolumeSetting {
  int voice = 0, sound_effects = 0, bgm = 0;  // attenuations 0 (full) … 100 (silent)
  bool bgm_slider_hidden = false;             // `delbgmvol`
};
VolumeSetting volume_setting();
// A volume slider moved (`closing`: the dialog closed, the BGM value becomes the base).
void apply_volume_setting(const VolumeSetting& setting, bool closing);
std::string& cd_drive_setting();
// The CD drive changed: a current track is stopped, the device closed, the track played again.
void restart_cd_track();
// A left click stops a voice played through the wave player.
void stop_voice_on_click();

// Timer 1: one poll per player, in this order (the movie's comes last).
void poll_channel_ends();
void poll_cd_loop();
void poll_midi_loop();
void poll_bgm_loop();
void poll_wave_loop();

}  // namespace tavorin
