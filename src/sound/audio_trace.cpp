// The `audio` records. Every record has the same fields; `channel` is a number for the
// channel player and null for the others, which have no channels.
#include "sound/audio_trace.h"

#include "platform/trace.h"

namespace tavorin {

AudioTraceState audio_trace;

namespace {

constexpr int kNoChannel = -1;

platform::TraceEvent& with_channel(platform::TraceEvent& event, int channel) {
  return channel == kNoChannel ? event.null_value("channel") : event.num("channel", channel);
}

void trace_started(const char* player, int channel, const std::string& file, bool loop) {
  platform::TraceEvent event("audio");
  event.utf8("op", "play").utf8("player", player);
  with_channel(event, channel).str("file", file).boolean("loop", loop);
}

void trace_stopped(const char* player, int channel) {
  if (!audio_trace.stops_traced) return;
  platform::TraceEvent event("audio");
  event.utf8("op", "stop").utf8("player", player);
  with_channel(event, channel);
}

}  // namespace

void trace_sound_started(const char* player, const std::string& file, bool loop) {
  trace_started(player, kNoChannel, file, loop);
}

void trace_channel_started(int channel, const std::string& file, bool loop) {
  trace_started(kChannelPlayer, channel, file, loop);
}

void trace_sound_stopped(const char* player) { trace_stopped(player, kNoChannel); }

void trace_channel_stopped(int channel) { trace_stopped(kChannelPlayer, channel); }

}  // namespace tavorin
