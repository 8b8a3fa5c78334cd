// The audio calls before the mixer exists: nothing decodes and nothing sounds.
#include "platform/audio.h"

namespace tavorin {

namespace platform {

// Gives each call a fixed result: a decode empties its output and returns false, creating or
// opening a source yields kNoSource, and play, stop and gain requests do nothing.
bool decode_wave(std::string_view, std::string_view, PcmSound& out) {
  out = PcmSound{};
  return false;
}
bool decode_ogg_file(const std::string&, PcmSound& out) {
  out = PcmSound{};
  return false;
}
SourceId create_static_source(PcmSound) { return kNoSource; }
void play_source(SourceId, bool) {}
void play_after(SourceId, SourceId, bool) {}
void stop_source(SourceId) {}
void destroy_source(SourceId) {}
void set_source_gain(SourceId, int) {}
SourceState source_state(SourceId) { return SourceState::Stopped; }
// Fills `error` as well, since a caller may show that text; create_static_source can only signal
// failure through its handle.
SourceId open_stream(StreamKind, const std::string&, std::string& error) {
  error = "audio is not built yet";
  return kNoSource;
}
void set_cd_line_gain(double) {}
std::string cd_track_path(int) { return {}; }
int cd_track_count() { return 0; }
void set_audio_pass(void (*)()) {}

}  // namespace platform

}  // namespace tavorin
