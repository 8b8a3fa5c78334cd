// The 52 sound channels: each holds one whole sound, which plays once or loops.
#pragma once

#include <atomic>
#include <string>

#include "platform/audio.h"
#include "sound/sound.h"

namespace tavorin {

// Channels 50 and 51 change hands under AudioLock, between the main thread and the
// audio pass; what the pass reads of the others is atomic.
struct SoundChannels {
  // The engine's state, under its established names.
  bool started = false;  // the sound device is open
  std::atomic<int> attenuation[kSoundChannels];
  bool loaded[kSoundChannels] = {};
  bool looping[kSoundChannels] = {};
  std::atomic<bool> playing[kSoundChannels];

  // Kept by this implementation alone:
  std::atomic<platform::SourceId> source[kSoundChannels];  // the sound, in the mixer
  std::string file[kSoundChannels];  // the script's name of the sound, for the trace
};
extern SoundChannels ChannelTable;

// report_error("エラー", "チャンネル番号%dは0～51です。") for a channel outside 0–51.
void check_channel_number(int channel);

bool start_dsound();
// Loads the file into the channel, which stops what it held; false when it is no sound.
bool load_into_channel(int channel, const std::string& path, bool ogg, const std::string& name);
// Plays what the channel holds; the voice and effect channels take their group's volume.
void play_channel(int channel, bool loop);
// The same without its trace record: the two-part BGM traces the pair as one.
void start_channel(int channel, bool loop);
void set_channel_attenuation(int channel, int attenuation);
void release_channel(int channel);
// Releases the channel; a sound still sounding is traced as stopped.
void stop_channel(int channel);
// The sound is in the mix now (not merely marked playing).
bool channel_sounding(int channel);
void load_channel_file(int channel, const std::string& name);

}  // namespace tavorin
