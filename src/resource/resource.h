// Resources: a script-given name turned into something the engine can open — a plain
// file, or an entry of a TAV archive or plug-in archive extracted into the temporary
// folder — and the one cache of plug-in libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

struct Dib;

// The archive settings of the define block, cleared at every engine pass.
struct ResourceSettings {
  bool archive_mode = false;                   // look resources up in the TAV archives
  bool tv2_mode = false;                       // archives carry 1 lead byte …
  bool tv3_mode = false;                       // … and 2 more
  std::string ArchiveFolder;                   // "" = the game folder
  std::string ArchiveFolder2;                  // "" = none
  std::vector<std::string> ArchivePlugins;     // "archive|plug-in", at most 50
  std::vector<std::string> SoundPressPlugins;  // "plug-in|extension", at most 50
};
extern ResourceSettings resource_settings;

constexpr int kMaxArchivePlugins = 50;
constexpr int kMaxSoundPressPlugins = 50;

// Resolves `name`: a plain file (found case-insensitively, resource/game_files.h) first,
// then the archives. On success `path` is a file on disk (the plain file, or the
// extracted copy in the temporary folder) and the result is true.
bool expand_resource(const std::string& name, std::string& path);
// The archives alone, for a name whose plain file was found missing: on success `path`
// is the extracted copy in the temporary folder.
bool expand_from_archives(const std::string& name, std::string& path);
// The address of `proc` in plug-in library `library` (loaded once, kept until exit).
void* get_plugin_proc(const std::string& library, const char* proc);
void free_plugin_libraries();

// ---- TAV archives ----

enum TavMethod : int { TAV_STORED = 0, TAV_SPB = 1, TAV_LZSS = 2 };

// The lead bytes the archives carry: 1 with tv2, 2 more with tv3.
int archive_lead_bytes();

// An entry found by tav_find.
struct TavEntry {
  std::string archive_path;  // the archive file on disk
  uint64_t position = 0;     // data_start + offset, without the lead bytes
  int lead_bytes = 0;        // what readers add to `position` when they seek
  int method = TAV_STORED;
  uint32_t packed_size = 0;
  uint32_t size = 0;  // after decoding
};

// Looks `name` up in arc.tav … arc9.tav of ArchiveFolder, then of ArchiveFolder2:
// the entry's position, or -1 (not found, or a directory cut short on the way). Names
// are compared after `/` → `\` and A–Z → a–z. Does not look at archive_mode.
int64_t tav_find(const std::string& name, TavEntry& entry);
// True when archive mode is on and the TAV archives hold an entry of that name.
bool archives_contain(const std::string& name);

// The decoded bytes of a stored or LZSS entry: at most `size` bytes, fewer when the
// stream or the archive ends early. False when the archive cannot be read or the
// entry is coded otherwise.
bool read_tav_entry(const TavEntry& entry, std::vector<uint8_t>& bytes);

// An SPB entry of an archive, or a plain .spb file, decoded into a 24-bit picture.
// False with `error` set when the file cannot be read or the picture is refused.
bool spb_decode_entry(const TavEntry& entry, Dib& out, std::string& error);
bool spb_decode_file(const std::string& path, Dib& out, std::string& error);

}  // namespace tavorin
