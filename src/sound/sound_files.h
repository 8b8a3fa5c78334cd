// Sound files as the players find them: a plain file of the game or an archive entry
// extracted into the temporary folder, and the sound-press plug-ins that turn other
// kinds of file into the player's own.
#pragma once

#include <optional>
#include <string>

namespace tavorin {

struct SoundFile {
  std::string path;        // on disk
  bool temporary = false;  // made in the temporary folder: removed once the player is done
};

// The file that `name` names. A missing one is report_error("ロードエラー",
// "ファイル%sを開けません。"), or nothing at all when `missing_is_silent`.
std::optional<SoundFile> find_sound_file(const std::string& name, bool missing_is_silent);

// The text after the last '.' of the name; "" without one.
std::string extension_of(const std::string& name);
// The Ogg decoder is chosen by the name's last three characters, in their case: an
// ".OGG" file is read as a wave, and fails.
bool named_ogg(const std::string& name);
// A–Z as a–z, for the players' case-blind extension tests.
std::string ascii_lower(std::string text);

// The file converted by the sound-press plug-in registered for `extension` into
// `target` in the temporary folder. Without such a plug-in it is the load error of
// `name`, or nothing under noloaderror; a plug-in library or export that cannot be
// loaded gives nothing. The source's own temporary copy is removed.
std::optional<SoundFile> convert_with_plugin(SoundFile source, const std::string& name,
                                             const std::string& extension, const char* target);

// Removes a temporary file and forgets it; a plain file is only forgotten.
void remove_temporary(SoundFile& file);

}  // namespace tavorin
