// The trace of what starts and stops sounding: `audio` records with the player, the
// channel, the script's name of the file and the loop flag.
#pragma once

#include <string>

namespace tavorin {

// Players as the trace names them.
inline constexpr const char* kChannelPlayer = "channel";
inline constexpr const char* kWavePlayer = "wave";
inline constexpr const char* kBgmPlayer = "bgm";
inline constexpr const char* kMidiPlayer = "midi";
inline constexpr const char* kCdPlayer = "cd";
inline constexpr const char* kLoopBgmPlayer = "loopbgm";

struct AudioTraceState {
  // Kept by this implementation alone:
  bool stops_traced = true;  // false once the program ends: its last stops are not events
};
extern AudioTraceState audio_trace;

// Written when the first sample enters the mix, which is the moment of the call.
void trace_sound_started(const char* player, const std::string& file, bool loop);
void trace_channel_started(int channel, const std::string& file, bool loop);
// Written when a sound that is sounding is stopped.
void trace_sound_stopped(const char* player);
void trace_channel_stopped(int channel);

}  // namespace tavorin
