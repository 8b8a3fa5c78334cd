// Sound: the players, the sound channels, the audio thread, volumes and fades, as the
// rest of the engine calls and reads them.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace tavorin {

inline constexpr int kSoundChannels = 52;  // 0 voice, 1–49 effects, 50–51 the two-part BGM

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

// What the four players are playing, as saves and the menu read it.
struct MusicState {
  // The engine's state, under its established names.
  bool cd_loop = false, midi_loop = false, wave_loop = false, bgm_loop = false;
  int current_cd_track = -1;  // the track last asked for; -1 when none
  std::string midi_name, wave_name, bgm_name;
  bool bgm_resume = false;  // a loaded game starts the BGM again
  std::string loopbgm_intro_name, loopbgm_loop_name;
};
extern MusicState music;

// The player's and the script's sound settings.
struct SoundSettings {
  // The engine's state, under its established names.
  bool wave_on = true;  // the menu's sound switch: effects, voices and the wave player
  bool cdda_on = true;  // the menu's CD-DA switch
  std::string cd_drive;
  bool wave_demo_mode = false;  // sounds play in skip mode too
  bool nodv = false;            // a missing file on a channel is skipped silently
  bool hide_bgm_slider = false;
  int cd_restore_volume = -1;
};
extern SoundSettings sound_settings;

// Attenuations, 0 (full) to 100 (silent); scripts speak in volumes, 100 − attenuation.
// The audio thread reads and writes the BGM's, so those are atomic.
struct Volumes {
  // The engine's state, under its established names.
  int voice_attenuation = 0;
  int se_attenuation = 0;
  std::atomic<int> bgm_base_attenuation{0};  // what ducking returns to
  std::atomic<int> bgm_attenuation{0};       // what is applied now
  std::atomic<bool> bgm_down_mode{false};    // lower the BGM while a voice plays
  std::atomic<bool> bgm_fading{false};       // a BGM fade-out runs: ducking waits
};
extern Volumes volumes;

// Written by movie playback, read by the audio thread: no ducking while a movie plays.
struct MovieAudio {
  std::atomic<bool> movie_playing{false};
};
extern MovieAudio movie_audio;

// What the players ask of the layers above them (filled in at start-up by
// connect_layers; until then skip mode is off and there is no movie).
struct SoundHooks {
  bool (*skip_mode)() = [] { return false; };
  bool (*skip_key_down)() = [] { return false; };
  void (*stop_movie)() = [] {};
  // The BGM volume, in hundredths of a decibel, for the sound of a movie.
  void (*set_movie_volume)(int hundredths_db) = [](int) {};
};
extern SoundHooks sound_hooks;

// Stops CD, MIDI, wave, BGM and the movie; `channel_stop` also stops the channels.
void stop_all_media(bool channel_stop);
void play_system_sound(const std::string& file);
// Plays a sound file on channel 0–51, once or looped; an empty name stops the channel.
void play_channel_file(int channel, const std::string& file, bool loop);
bool wave_is_playing();
bool channel_is_playing(int channel);
void start_audio_thread();
void stop_audio();
// Called after a change that can give the audio pass something to watch again: the
// lowering for voices switched on, a fade or a movie ended, a two-part BGM started.
void audio_watch_changed();
void close_cd_device();
void stop_cd_player();
// config.txt asked for CD music to stop at once, without its fade.
void set_cd_fade_off(bool off);
bool cd_fade_off();
void close_wave_player();
void stop_all_channels();
// A script error ends the run: everything stops at once, without fades.
void silence_before_exit();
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
// None of the polls above, nor the movie's, has anything to watch: nothing plays that
// ends on its own and nothing loops, so timer 1 would find nothing to do.
bool timer_polls_idle();

}  // namespace tavorin
