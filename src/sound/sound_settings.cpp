// The sound settings of the menu bar, the volume dialog and the CD-drive dialog.
#include "sound/channels.h"
#include "sound/players.h"
#include "sound/volumes.h"

namespace tavorin {

SoundSettings sound_settings;

void set_wave_on(bool on) { sound_settings.wave_on = on; }
bool wave_on() { return sound_settings.wave_on; }
bool cdda_on() { return sound_settings.cdda_on; }

void switch_cdda_on() {
  if (sound_settings.cdda_on) return;
  sound_settings.cdda_on = true;
  if (music.current_cd_track != -1)
    play_cd_track(music.current_cd_track, music.cd_loop, cd_player.operand);
}

void switch_cdda_off() {
  close_cd_device();
  sound_settings.cdda_on = false;
}

VolumeSetting volume_setting() {
  return {volumes.voice_attenuation, volumes.se_attenuation, volumes.bgm_attenuation,
          sound_settings.hide_bgm_slider};
}

// The BGM value reaches the BGM player, and becomes the base, unless the player holds
// a voice or a movie plays; closing makes it the base in any case.
void apply_volume_setting(const VolumeSetting& setting, bool closing) {
  set_voice_attenuation(setting.voice);
  set_se_attenuation(setting.sound_effects);
  if (!bgm_player.holds_voice && !movie_audio.movie_playing) {
    apply_bgm_attenuation(setting.bgm);
    volumes.bgm_base_attenuation = setting.bgm;
  } else {
    for (int channel : {50, 51}) set_channel_attenuation(channel, setting.bgm);
  }
  if (closing) volumes.bgm_base_attenuation = setting.bgm;
}

std::string& cd_drive_setting() { return sound_settings.cd_drive; }

void restart_cd_track() {
  int track = music.current_cd_track;
  if (track == -1) return;
  stop_cd();
  close_cd_device();
  play_cd_track(track, music.cd_loop, cd_player.operand);
}

}  // namespace tavorin
