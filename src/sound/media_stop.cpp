// Everything stopped at once: `stop_all_media`, and the silence when the run ends.
#include "sound/audio_trace.h"
#include "sound/channels.h"
#include "sound/players.h"

namespace tavorin {

void stop_all_media(bool channel_stop) {
  stop_loopbgm();
  music.cd_loop = music.midi_loop = music.wave_loop = music.bgm_loop = false;
  stop_cd();
  stop_midi();
  if (channel_stop) {
    // A wave playing once plays on.
    if (wave_player.looping) stop_wave();
    stop_all_channels();
  }
  stop_bgm();
  sound_hooks.stop_movie();
}

void silence_before_exit() {
  audio_trace.stops_traced = false;
  fades.cd_fadeout_ms = 0;
  fades.bgm_fadeout_ms = 0;
  stop_all_media(true);
  close_wave_player();
  stop_all_channels();
}

}  // namespace tavorin
