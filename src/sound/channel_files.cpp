// Sound files into channels: `dwave`, `dwaveloop`, `dwaveload` and the engine's own
// interface sounds.
#include "graphics/image_loader.h"
#include "sound/audio_lock.h"
#include "sound/channels.h"
#include "sound/players.h"
#include "sound/sound_files.h"

namespace tavorin {

namespace {

enum class FileUse { Play, Load };

bool channel_sounds_allowed() {
  return sound_settings.wave_on && (!sound_hooks.skip_mode() || sound_settings.wave_demo_mode);
}

// The file, found and converted when it is of no kind the channels read; loaded into
// the channel. False when nothing was loaded.
bool load_file(int channel, const std::string& name, FileUse use) {
  stop_channel(channel);
  if (name.empty() || !channel_sounds_allowed()) return false;
  bool missing_is_silent = pictures.NoLoadError || (use == FileUse::Play && sound_settings.nodv);
  auto file = find_sound_file(name, missing_is_silent);
  if (!file) return false;
  std::string extension = extension_of(name);
  std::string kind = ascii_lower(extension);
  bool direct = kind == "wav" || (use == FileUse::Play && kind == "ogg");
  if (!direct) file = convert_with_plugin(*file, name, extension, "Tavotmp.wav");
  if (!file) return false;
  bool loaded = load_into_channel(channel, file->path, direct && named_ogg(name), name);
  remove_temporary(*file);
  return loaded;
}

}  // namespace

void play_channel_file(int channel, const std::string& file, bool loop) {
  ChannelGuard guard(channel);
  if (load_file(channel, file, FileUse::Play)) play_channel(channel, loop);
}

void load_channel_file(int channel, const std::string& name) {
  ChannelGuard guard(channel);
  load_file(channel, name, FileUse::Load);
}

void play_system_sound(const std::string& file) {
  if (ChannelTable.started)
    play_channel_file(10, file, false);
  else
    play_wave(file, false);
}

}  // namespace tavorin
