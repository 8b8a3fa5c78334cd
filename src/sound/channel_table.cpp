// The channel table: a sound loaded into a channel, played, given a volume, released,
// and found finished.
#include "engine/errors.h"
#include "platform/text_encoding.h"
#include "sound/audio_lock.h"
#include "sound/audio_trace.h"
#include "sound/channels.h"
#include "sound/volumes.h"
#include "sound/wave_file.h"

namespace tavorin {

SoundChannels ChannelTable;

void check_channel_number(int channel) {
  if (channel < 0 || channel >= kSoundChannels)
    report_error(platform::sjis("エラー"),
                 format_message(platform::sjis("チャンネル番号%dは0～51です。").c_str(), channel));
}

bool start_dsound() {
  if (!ChannelTable.started) ChannelTable.started = platform::open_audio_output();
  return ChannelTable.started;
}

bool load_into_channel(int channel, const std::string& path, bool ogg, const std::string& name) {
  if (!start_dsound()) return false;
  ChannelGuard guard(channel);
  release_channel(channel);
  platform::PcmSound sound;
  if (!(ogg ? platform::decode_ogg_file(path, sound) : load_wave_file(path, sound))) return false;
  platform::SourceId source = platform::create_static_source(std::move(sound));
  if (source == platform::kNoSource) return false;
  ChannelTable.source[channel] = source;
  ChannelTable.loaded[channel] = true;
  ChannelTable.file[channel] = name;
  return true;
}

void start_channel(int channel, bool loop) {
  ChannelGuard guard(channel);
  ChannelTable.looping[channel] = loop;
  ChannelTable.playing[channel] = true;
  if (channel == 0)
    set_channel_attenuation(0, volumes.voice_attenuation);
  else if (channel < 50)
    set_channel_attenuation(channel, volumes.se_attenuation);
  if (ChannelTable.loaded[channel]) platform::play_source(ChannelTable.source[channel], loop);
}

void play_channel(int channel, bool loop) {
  ChannelGuard guard(channel);
  start_channel(channel, loop);
  if (ChannelTable.loaded[channel])
    trace_channel_started(channel, ChannelTable.file[channel], loop);
}

// The mixer refuses a gain above 0 dB or below silence and keeps the one it had, as the
// device did: `chvol` past 100 never amplifies.
void set_channel_attenuation(int channel, int attenuation) {
  ChannelTable.attenuation[channel] = attenuation;
  platform::set_source_gain(ChannelTable.source[channel], channel_gain(attenuation));
}

void release_channel(int channel) {
  ChannelGuard guard(channel);
  ChannelTable.playing[channel] = false;
  if (!ChannelTable.loaded[channel]) return;
  ChannelTable.loaded[channel] = false;
  platform::destroy_source(ChannelTable.source[channel].exchange(platform::kNoSource));
  ChannelTable.file[channel].clear();
}

void stop_channel(int channel) {
  ChannelGuard guard(channel);
  bool sounding = channel_sounding(channel);
  release_channel(channel);
  if (sounding) trace_channel_stopped(channel);
}

bool channel_sounding(int channel) {
  return platform::source_state(ChannelTable.source[channel]) == platform::SourceState::Playing;
}

// A channel marked playing with nothing loaded has nothing to wait for: it counts as
// finished, or a voice that failed to load would hold auto mode for ever.
bool channel_is_playing(int channel) {
  ChannelGuard guard(channel);
  if (!ChannelTable.started || !ChannelTable.playing[channel] || ChannelTable.looping[channel])
    return false;
  if (channel_sounding(channel)) return true;
  release_channel(channel);
  return false;
}

void stop_all_channels() {
  for (int channel = 0; channel < kSoundChannels; ++channel) stop_channel(channel);
}

}  // namespace tavorin
