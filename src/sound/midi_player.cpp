// The MIDI player: a Standard MIDI File through the General MIDI synthesiser, streamed
// from its file, which is kept until the player stops.
#include "graphics/image_loader.h"
#include "sound/audio_trace.h"
#include "sound/players.h"

namespace tavorin {

MidiPlayer midi_player;

void play_midi(const std::string& name, bool loop) {
  stop_midi();
  music.midi_loop = false;
  if (name.empty()) return;
  music.midi_name = name;
  auto file = find_sound_file(name, pictures.NoLoadError);
  if (!file) return;
  // Only a lower-case "mid" is taken as MIDI; anything else needs its plug-in.
  std::string extension = extension_of(name);
  if (extension != "mid") file = convert_with_plugin(*file, name, extension, "Tavotmp.mid");
  if (!file) return;
  std::string error;
  platform::SourceId source = platform::open_stream(platform::StreamKind::Midi, file->path, error);
  if (source == platform::kNoSource) {
    remove_temporary(*file);
    return;
  }
  midi_player.source = source;
  midi_player.file = *file;
  music.midi_loop = loop;
  platform::play_source(source, loop);
  trace_sound_started(kMidiPlayer, name, loop);
}

void stop_midi() {
  if (midi_player.source != platform::kNoSource) {
    bool sounding = platform::source_state(midi_player.source) == platform::SourceState::Playing;
    platform::destroy_source(midi_player.source);
    midi_player.source = platform::kNoSource;
    if (sounding) trace_sound_stopped(kMidiPlayer);
  }
  remove_temporary(midi_player.file);
  music.midi_name.clear();
}

}  // namespace tavorin
