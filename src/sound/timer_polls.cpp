// The players' polls on timer 1: finished channels released, and a player that loops
// started again when it is found ended (a stream that could not be read on).
#include "sound/channels.h"
#include "sound/players.h"

namespace tavorin {

namespace {

constexpr int kLastPolledChannel = 48;
constexpr int kStoppedTicksBeforeReplay = 10;

bool ended(platform::SourceId source) {
  return platform::source_state(source) == platform::SourceState::Ended;
}

}  // namespace

void poll_channel_ends() {
  for (int channel = 0; channel <= kLastPolledChannel; ++channel)
    if (ChannelTable.playing[channel] && !ChannelTable.looping[channel])
      channel_is_playing(channel);
}

// The end of a track stands for the device's completion notice; besides, a looping
// track found not playing on more than ten ticks plays again.
void poll_cd_loop() {
  if (!music.cd_loop || music.current_cd_track == -1) return;
  if (cd_player.cd_playing && ended(cd_player.source)) {
    replay_looping_track();
    return;
  }
  if (cd_is_playing() || ++cd_player.stopped_ticks <= kStoppedTicksBeforeReplay) return;
  cd_player.stopped_ticks = 0;
  replay_looping_track();
}

void poll_midi_loop() {
  if (music.midi_loop && ended(midi_player.source)) platform::play_source(midi_player.source, true);
}

void poll_bgm_loop() {
  if (!music.bgm_loop || !bgm_player.bgm_playing || !ended(bgm_player.source)) return;
  std::string name = music.bgm_name;
  int kept = fades.bgm_fadeout_ms;
  fades.bgm_fadeout_ms = 0;
  play_bgm(name, true);
  fades.bgm_fadeout_ms = kept;
}

bool timer_polls_idle() {
  for (int channel = 0; channel <= kLastPolledChannel; ++channel)
    if (ChannelTable.playing[channel] && !ChannelTable.looping[channel]) return false;
  if (music.cd_loop && music.current_cd_track != -1) return false;
  if (music.midi_loop || (music.bgm_loop && bgm_player.bgm_playing)) return false;
  return !wave_player.looping && !movie_audio.movie_playing;
}

void poll_wave_loop() {
  if (wave_player.looping && ended(wave_player.source))
    platform::play_source(wave_player.source, true);
}

}  // namespace tavorin
