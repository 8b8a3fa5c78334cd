// The commands of the volumes, the fades and the CD line.
#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"
#include "sound/cd_mixer.h"
#include "sound/channels.h"
#include "sound/sound.h"
#include "sound/sound_commands.h"
#include "sound/volumes.h"

namespace tavorin {

using platform::sjis;

namespace {

// A volume of the volume commands; the attenuation is 100 − volume.
int read_volume() {
  int volume = read_int_expr();
  // Both ends are allowed, so the callers' 100 − volume also stays within 0–100: volume 30 gives
  // attenuation 70.
  if (volume < 0 || volume > 100)
    report_error(sjis("エラー"), sjis("ボリュームは０～１００です。"));
  return volume;
}

void cmd_voicevol() { set_voice_attenuation(100 - read_volume()); }
void cmd_sevol() { set_se_attenuation(100 - read_volume()); }

void cmd_bgmvol() {
  int attenuation = 100 - read_volume();
  // The level applied now and the base are set together, so ducking returns to the new volume:
  // bgmvol 80 makes both 20. While the BGM player holds a voice, apply_bgm_attenuation leaves the
  // stored level alone, but the base still changes.
  apply_bgm_attenuation(attenuation);
  volumes.bgm_base_attenuation = attenuation;
}

// −1 stops the channel; any other volume is taken as it is, without a range check.
void cmd_chvol() {
  int channel = read_int_expr();
  // The number is checked before the rest of the line is read and before either call below uses
  // it.
  check_channel_number(channel);
  expect_comma();
  int volume = read_int_expr();
  // The stop value is tested before the conversion, which would otherwise turn −1 into attenuation
  // 101. Volume 70 becomes attenuation 30.
  if (volume == -1)
    stop_channel(channel);
  else
    set_channel_attenuation(channel, attenuation_of_volume(volume));
}

// The value is worked out by the caller before the target variable is read from the script. The
// limits are applied after the store, since they act on what the variables hold.
void store_getter_result(const char* message, int value) {
  int n = read_num_var_target(sjis(message).c_str());
  vars.NumVars[n] = value;
  apply_int_limits();
}

void cmd_getvoicevol() {
  store_getter_result("getvoicevolの第一引数は数字変数です。", 100 - volumes.voice_attenuation);
}
void cmd_getsevol() {
  store_getter_result("getsevolの第一引数は数字変数です。", 100 - volumes.se_attenuation);
}
void cmd_getbgmvol() {
  // This is the level applied now, not the base, so a script asking while the BGM is ducked gets
  // the lowered volume.
  store_getter_result("getbgmvolの第一引数は数字変数です。", 100 - volumes.bgm_attenuation);
}
// The CD volume is passed on as it comes, without the 100 − attenuation step of the other getters.
void cmd_getcdvol() { store_getter_result("getcdvolの第一引数は数字変数です。", get_cd_volume()); }

// The three fade times are stored unchecked, in milliseconds, and hold until sound_pass_defaults
// puts back 0, 0 and 1000.
void cmd_bgmfadeout() { fades.bgm_fadeout_ms = read_int_expr(); }
void cmd_bgmfadein() { fades.bgm_fadein_ms = read_int_expr(); }
void cmd_cdfadeout() { fades.cd_fadeout_ms = read_int_expr(); }
void cmd_bgmdownmode() {
  volumes.bgm_down_mode = read_int_expr() != 0;
  // Called after the flag is stored, so that the audio pass finds the new value when it looks
  // again.
  audio_watch_changed();
}

void cmd_setcdvol() { set_cd_volume(read_int_expr()); }
void cmd_setcdrestorevol() { sound_settings.cd_restore_volume = read_int_expr(); }
void cmd_resetcdrestorevol() { sound_settings.cd_restore_volume = -1; }
void cmd_restorecdvol() {
  // −1 means that no volume is kept, and the command then does nothing. The kept value is not used
  // up, so the command can be repeated.
  if (sound_settings.cd_restore_volume != -1) set_cd_volume(sound_settings.cd_restore_volume);
}
void cmd_delbgmvol() { sound_settings.hide_bgm_slider = true; }
void cmd_voltest() {}

}  // namespace

void register_volume_commands() {
  // The mp3 and bgm spellings share one handler, as do the def forms and the plain ones, so a
  // change to a handler reaches each of its names.
  register_commands({
      {"mp3fadeout", cmd_bgmfadeout},
      {"bgmfadeout", cmd_bgmfadeout},
      {"mp3fadein", cmd_bgmfadein},
      {"bgmfadein", cmd_bgmfadein},
      {"cdfadeout", cmd_cdfadeout},
      {"bgmdownmode", cmd_bgmdownmode},
      {"getcdvol", cmd_getcdvol},
      {"setcdvol", cmd_setcdvol},
      {"setcdrestorevol", cmd_setcdrestorevol},
      {"resetcdrestorevol", cmd_resetcdrestorevol},
      {"restorecdvol", cmd_restorecdvol},
      {"delbgmvol", cmd_delbgmvol},
      {"defvoicevol", cmd_voicevol},
      {"defsevol", cmd_sevol},
      {"defmp3vol", cmd_bgmvol},
      {"defbgmvol", cmd_bgmvol},
      {"getvoicevol", cmd_getvoicevol},
      {"getsevol", cmd_getsevol},
      {"chvol", cmd_chvol},
      {"voicevol", cmd_voicevol},
      {"sevol", cmd_sevol},
      {"mp3vol", cmd_bgmvol},
      {"bgmvol", cmd_bgmvol},
      {"getmp3vol", cmd_getbgmvol},
      {"getbgmvol", cmd_getbgmvol},
      {"voltest", cmd_voltest},
  });
}

}  // namespace tavorin
