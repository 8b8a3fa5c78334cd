// What the sound layer brings at start-up: its commands, its answers to the engine, and
// its start values.
#include "sound/sound_layer.h"

#include "engine/engine_hooks.h"
#include "sound/audio_trace.h"
#include "sound/sound.h"
#include "sound/sound_commands.h"
#include "text/lookback.h"

namespace tavorin {

SoundFadeTimes fades;
MusicState music;
MovieAudio movie_audio;
SoundHooks sound_hooks;

void connect_sound_layer() {
  register_music_commands();
  register_channel_commands();
  register_volume_commands();
  engine_hooks.play_voice_shortcut = play_voice_shortcut;
  lookback_hooks.play_sound = play_system_sound;
  engine_hooks.after_error_box = silence_before_exit;
  engine_hooks.cd_drive = [] { return cd_drive_setting(); };
}

// The players keep what they hold: a wave that plays once plays on into the next pass.
// The player's own settings (the menu's switches, the CD drive) hold from start-up on.
void sound_pass_defaults() {
  fades = SoundFadeTimes{};
  voices = VoiceState{};
  SoundSettings kept = sound_settings;
  sound_settings = SoundSettings{};
  sound_settings.wave_on = kept.wave_on;
  sound_settings.cdda_on = kept.cdda_on;
  sound_settings.cd_drive = kept.cd_drive;
  volumes.voice_attenuation = 0;
  volumes.se_attenuation = 0;
  volumes.bgm_base_attenuation = 0;
  volumes.bgm_attenuation = 0;
  volumes.bgm_down_mode = false;
  volumes.bgm_fading = false;
  audio_watch_changed();
  audio_trace.stops_traced = true;
}

void sound_run_reset() {
  music.bgm_resume = false;
  music.midi_name.clear();
  music.wave_name.clear();
  music.bgm_name.clear();
}

}  // namespace tavorin
