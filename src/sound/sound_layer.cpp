// What the sound layer brings at start-up: its commands, its answers to the engine, and
// its start values.
#include "sound/sound_layer.h"

#include "engine/engine_hooks.h"
#include "sound/sound.h"
#include "text/lookback.h"

namespace tavorin {

SoundFadeTimes fades;

namespace {

void stop_everything_audible() {
  fades.cd_fadeout_ms = 0;
  fades.bgm_fadeout_ms = 0;
  stop_all_media(true);
  close_wave_player();
  stop_all_channels();
}

}  // namespace

void connect_sound_layer() {
  engine_hooks.play_voice_shortcut = play_voice_shortcut;
  lookback_hooks.play_sound = play_system_sound;
  engine_hooks.after_error_box = stop_everything_audible;
}

void sound_pass_defaults() {
  fades = SoundFadeTimes{};
  voices = VoiceState{};
}

void sound_run_reset() {}

}  // namespace tavorin
