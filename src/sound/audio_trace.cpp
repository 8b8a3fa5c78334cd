// The `audio` trace records.
#include "sound/audio_trace.h"

#include "platform/trace.h"

namespace tavorin {

AudioTraceState audio_trace;

void trace_sound_started(const char* player, const std::string& file, bool loop) {
  platform::TraceEvent("audio")
      .utf8("op", "play")
      .utf8("player", player)
      .str("file", file)
      .boolean("loop", loop);
}

void trace_channel_started(int channel, const std::string& file, bool loop) {
  platform::TraceEvent("audio")
      .utf8("op", "play")
      .utf8("player", kChannelPlayer)
      .num("channel", channel)
      .str("file", file)
      .boolean("loop", loop);
}

void trace_sound_stopped(const char* player) {
  if (!audio_trace.stops_traced) return;
  platform::TraceEvent("audio").utf8("op", "stop").utf8("player", player);
}

void trace_channel_stopped(int channel) {
  if (!audio_trace.stops_traced) return;
  platform::TraceEvent("audio")
      .utf8("op", "stop")
      .utf8("player", kChannelPlayer)
      .num("channel", channel);
}

}  // namespace tavorin
