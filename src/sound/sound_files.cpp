// Finding the players' files, and converting them through the sound-press plug-ins.
#include "sound/sound_files.h"

#include "engine/errors.h"
#include "graphics/image_loader.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/game_files.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

using ExpandProc = int (*)(const char* source, const char* destination);

// Callers rely on this never coming back: find_sound_file has no return after it, and
// convert_with_plugin would go on to use an empty library name.
[[noreturn]] void cannot_open(const std::string& name) {
  report_error(platform::sjis("ロードエラー"),
               format_message(platform::sjis("ファイル%sを開けません。").c_str(), name.c_str()));
}

// The library of the first "library|extension" entry whose extension is `extension`.
std::optional<std::string> plugin_for(const std::string& extension) {
  for (const std::string& entry : resource_settings.SoundPressPlugins) {
    // With the entry "a.dll|mp3" the bar is at 5 and the text from 6 on must equal the extension
    // exactly, so "MP3" does not match. Entries without a bar are passed over.
    size_t bar = entry.find('|');
    if (bar != std::string::npos && entry.compare(bar + 1, std::string::npos, extension) == 0)
      return entry.substr(0, bar);
  }
  return std::nullopt;
}

}  // namespace

std::optional<SoundFile> find_sound_file(const std::string& name, bool missing_is_silent) {
  // An empty name skips both lookups and counts as missing. A plain file wins over an archive
  // entry of the same name, and only the extracted copy is marked for removal.
  if (!name.empty()) {
    if (auto plain = find_plain_file(name)) return SoundFile{*plain, false};
    std::string extracted;
    if (expand_from_archives(name, extracted)) return SoundFile{extracted, true};
  }
  if (missing_is_silent) return std::nullopt;
  cannot_open(name);
}

std::string extension_of(const std::string& name) {
  // "a.b.wav" gives "wav", and a name ending in a dot gives "". Folders are not split off, so a
  // dot in a folder name counts when the file itself has none.
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool named_ogg(const std::string& name) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "ogg") == 0;
}

std::string ascii_lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::optional<SoundFile> convert_with_plugin(SoundFile source, const std::string& name,
                                             const std::string& extension, const char* target) {
  auto library = plugin_for(extension);
  if (!library) {
    // The copy goes first, because cannot_open does not return to do it.
    remove_temporary(source);
    if (pictures.NoLoadError) return std::nullopt;
    cannot_open(name);
  }
  auto expand = reinterpret_cast<ExpandProc>(get_plugin_proc(*library, "expand"));
  if (!expand || platform::temp_folder().empty()) {
    remove_temporary(source);
    return std::nullopt;
  }
  SoundFile converted{platform::temp_folder() + target, true};
  // A player may still be reading the last conversion: a new file, not a rewritten one.
  platform::remove_file(converted.path);
  expand(source.path.c_str(), converted.path.c_str());
  // The source must last until the plug-in has read it. The result is marked temporary, so
  // removing it falls to the caller.
  remove_temporary(source);
  return converted;
}

void remove_temporary(SoundFile& file) {
  if (file.temporary) platform::remove_file(file.path);
  // Clearing the record makes a second call harmless: the flag is then false and the path empty.
  file = SoundFile{};
}

}  // namespace tavorin
