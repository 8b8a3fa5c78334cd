// The wave player: one wave file at a time, decoded whole, at full volume; `v` voices
// play here too.
#include "graphics/image_loader.h"
#include "sound/audio_trace.h"
#include "sound/players.h"
#include "sound/wave_file.h"

namespace tavorin {

// The source is kNoSource while no wave is loaded. The looping flag is also read by the timer
// polls, which restart an ended loop.
WavePlayer wave_player;

namespace {

bool sounding() {
  return platform::source_state(wave_player.source) == platform::SourceState::Playing;
}

}  // namespace

void play_wave(const std::string& name, bool loop) {
  // Stopping comes before the tests, so an empty name or a switched-off sound still ends the
  // current wave. It also clears music.wave_name, so `name` must not refer to that string.
  stop_wave();
  if (name.empty() || !sound_settings.wave_on ||
      (sound_hooks.skip_mode() && !sound_settings.wave_demo_mode))
    return;
  auto file = find_sound_file(name, pictures.NoLoadError);
  if (!file) return;
  std::string extension = extension_of(name);
  // The test ignores case, but the plug-in lookup gets the extension as written.
  if (ascii_lower(extension) != "wav")
    file = convert_with_plugin(*file, name, extension, "Tavotmp.wav");
  if (!file) return;
  wave_player.looping = loop;
  music.wave_loop = loop;
  music.wave_name = name;
  platform::PcmSound sound;
  bool decoded = load_wave_file(file->path, sound);
  // The sound is already decoded in memory, so the temporary file can go before playback starts.
  remove_temporary(*file);
  if (!decoded) return;
  wave_player.source = platform::create_static_source(std::move(sound));
  if (wave_player.source == platform::kNoSource) return;
  platform::play_source(wave_player.source, loop);
  trace_sound_started(kWavePlayer, name, loop);
}

void stop_wave() {
  wave_player.looping = false;
  wave_player.voice = false;
  if (wave_player.source != platform::kNoSource) {
    // Asked before the source is destroyed; a wave that had already ended leaves no stop in the
    // trace.
    bool was_sounding = sounding();
    platform::destroy_source(wave_player.source);
    wave_player.source = platform::kNoSource;
    if (was_sounding) trace_sound_stopped(kWavePlayer);
  }
  music.wave_name.clear();
}

void close_wave_player() { stop_wave(); }

// A looped wave reports false even while it sounds.
bool wave_is_playing() { return !wave_player.looping && sounding(); }

void play_voice_wave(const std::string& file) {
  play_wave(file, false);
  // Set after play_wave, whose stop_wave clears the flag; it stays false when no source was made.
  wave_player.voice = wave_player.source != platform::kNoSource;
}

void stop_voice_on_click() {
  if (wave_player.voice) stop_wave();
}

}  // namespace tavorin
