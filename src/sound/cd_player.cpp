// The CD-DA player: a track is a file of the game (cd/trackNN), one played at a time,
// under the CD line gain. The device counts as there when the game has track files.
#include <algorithm>

#include "engine/errors.h"
#include "platform/platform.h"
#include "sound/audio_trace.h"
#include "sound/fades.h"
#include "sound/players.h"

namespace tavorin {

CdPlayer cd_player;

namespace {

constexpr int kOpenAttempts = 51;
constexpr uint32_t kOpenRetryMs = 10;
// The replay of a looping track is never taken for the track already playing.
constexpr int kNoSuchTrack = -2;

bool try_open() {
  int count = platform::cd_track_count();
  if (count <= 0) return false;
  cd_player.device_open = true;
  cd_player.track_count = count;
  return true;
}

void open_until_ready() {
  for (int attempt = 0; attempt < kOpenAttempts && !cd_player.device_open; ++attempt) {
    open_cd_device();
    if (!cd_player.device_open) platform::sleep_ms(kOpenRetryMs);
  }
}

[[noreturn]] void play_failed(const std::string& error) {
  report_error(platform::sjis("CD-DA再生エラー"), platform::utf8_to_sjis(error));
}

// One track plays, from its start to its end or looping.
void play_track(int track, bool loop, const std::string& operand) {
  std::string path = platform::cd_track_path(track);
  // The system's text for a track it cannot play; the decoder's own replaces it.
  std::string error = "トラック" + std::to_string(track) + "のファイルがありません。";
  platform::SourceId source =
      path.empty() ? platform::kNoSource
                   : platform::open_stream(platform::StreamKind::CdTrack, path, error);
  if (source == platform::kNoSource) play_failed(error);
  cd_player.source = source;
  cd_player.operand = operand;
  cd_player.cd_playing = true;
  platform::play_source(source, loop);
  trace_sound_started(kCdPlayer, operand, loop);
}

}  // namespace

void open_cd_device() {
  if (!sound_settings.cdda_on) return;
  if (cd_player.device_open) close_cd_device();
  cd_player.cd_open_failed = false;
  if (try_open()) return;
  halt_cd_track();
  cd_player.cd_open_failed = !try_open();
}

void close_cd_device() {
  if (!sound_settings.cdda_on || !cd_player.device_open) return;
  halt_cd_track();
  cd_player.device_open = false;
}

void play_cd_track(int track, bool loop, const std::string& operand) {
  if (track == 0) {
    stop_cd();
    return;
  }
  if (track == music.current_cd_track && cd_is_playing()) return;
  stop_cd();
  music.current_cd_track = track;
  music.cd_loop = loop;
  if (!sound_settings.cdda_on) return;
  open_until_ready();
  if (!cd_player.device_open) return;
  halt_cd_track();
  // A disc of one track holds data only.
  if (cd_player.track_count == 1) return;
  play_track(std::min(track, cd_player.track_count), loop, operand);
}

void stop_cd() {
  if (music.current_cd_track == -1) return;
  if (fades.cd_fadeout_ms > 0 && !cd_player.cd_fade_off) {
    fade_out_cd(fades.cd_fadeout_ms);
    return;
  }
  halt_cd_track();
  music.current_cd_track = -1;
}

void stop_cd_player() { stop_cd(); }

void set_cd_fade_off(bool off) { cd_player.cd_fade_off = off; }
bool cd_fade_off() { return cd_player.cd_fade_off; }

void halt_cd_track() {
  if (!cd_player.cd_playing) return;
  bool sounding = platform::source_state(cd_player.source) == platform::SourceState::Playing;
  platform::destroy_source(cd_player.source);
  cd_player.source = platform::kNoSource;
  cd_player.cd_playing = false;
  if (sounding) trace_sound_stopped(kCdPlayer);
}

bool cd_is_playing() {
  if (!sound_settings.cdda_on || !cd_player.device_open) return false;
  return platform::source_state(cd_player.source) == platform::SourceState::Playing;
}

void replay_looping_track() {
  int track = music.current_cd_track;
  music.current_cd_track = kNoSuchTrack;
  int kept = fades.cd_fadeout_ms;
  fades.cd_fadeout_ms = 0;
  play_cd_track(track, music.cd_loop, cd_player.operand);
  fades.cd_fadeout_ms = kept;
}

}  // namespace tavorin
