// The BGM player: any file the media decoder reads (or MIDI), streamed from its file,
// with its fades; `mv` voices play through it at the voice volume.
#include "graphics/image_loader.h"
#include "sound/audio_trace.h"
#include "sound/fades.h"
#include "sound/players.h"
#include "sound/volumes.h"

namespace tavorin {

BgmPlayer bgm_player;

namespace {

bool sounding() {
  return platform::source_state(bgm_player.source) == platform::SourceState::Playing;
}

}  // namespace

void play_bgm(const std::string& name, bool loop, BgmUse use) {
  stop_bgm();
  music.bgm_loop = false;
  if (name.empty()) return;
  music.bgm_name = name;
  auto file = find_sound_file(name, pictures.NoLoadError);
  if (!file) return;
  std::string error;
  platform::SourceId source = platform::open_stream(platform::StreamKind::Media, file->path, error);
  if (source == platform::kNoSource) {
    remove_temporary(*file);
    return;
  }
  bgm_player.file = *file;
  bgm_player.holds_voice = use == BgmUse::Voice;
  bgm_player.bgm_playing = true;
  bgm_player.source = source;
  // A voice never fades in: its first words would be lost.
  bool fade_in = fades.bgm_fadein_ms > 0 && use == BgmUse::Music;
  int level = use == BgmUse::Voice ? volumes.voice_attenuation : volumes.bgm_attenuation.load();
  platform::set_source_gain(source, bgm_gain(fade_in ? 100 : level));
  platform::play_source(source, loop);
  trace_sound_started(kBgmPlayer, name, loop);
  if (fade_in) fade_in_bgm(level, fades.bgm_fadein_ms);
  music.bgm_loop = loop;
}

void stop_bgm() {
  if (!bgm_player.bgm_playing || music.bgm_name.empty()) return;
  if (fades.bgm_fadeout_ms > 0 && !bgm_player.holds_voice)
    fade_out_bgm();
  else
    end_bgm_player();
}

void end_bgm_player() {
  bool was_sounding = sounding();
  bgm_player.bgm_playing = false;
  music.bgm_loop = false;
  platform::destroy_source(bgm_player.source.exchange(platform::kNoSource));
  bgm_player.holds_voice = false;
  remove_temporary(bgm_player.file);
  music.bgm_name.clear();
  if (was_sounding) trace_sound_stopped(kBgmPlayer);
}

void play_voice_bgm(const std::string& file) { play_bgm(file, false, BgmUse::Voice); }

// The voice has finished when no voice sounds through the player: music in the player
// is no voice to wait for.
bool bgm_voice_finished() {
  if (!bgm_player.bgm_playing || !bgm_player.holds_voice) return true;
  if (sounding()) return false;
  stop_bgm();
  return true;
}

}  // namespace tavorin
