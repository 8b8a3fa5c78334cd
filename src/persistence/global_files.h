// The files that outlive one game: the global variables, the read flags, the player's
// settings and the two name logs. Their bytes are built and read here apart from the
// disk, so that every reader can be fed any bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavorin {

// A list of names kept across runs: upper-cased (ASCII letters), '/' turned into '\'.
// A name already present is not added again. It grows past 10 000 names.
class NameLog {
 public:
  explicit NameLog(const char* file) : file_(file) {}
  static std::string normalised(std::string_view name);
  void add(std::string_view name);
  bool contains(std::string_view name) const;
  void clear();
  size_t count() const { return names_.size(); }
  const std::vector<std::string>& names() const { return names_; }
  const char* file() const { return file_; }
  // Changes at every name added and at every clearing.
  uint64_t version() const { return version_; }
  // The file's bytes: the count as "%d\n", then each name between double quotes, its
  // bytes masked with the log key.
  std::string bytes() const;
  // Replaces the names with the file's; a damaged file gives what could be read of it.
  void read(std::string_view bytes);

 private:
  const char* file_;
  std::vector<std::string> names_;
  std::unordered_set<std::string> index_;
  uint64_t version_ = 0;
};

struct GlobalFileState {
  bool global_save_on = false;  // `globalon`
  NameLog FileLog{"Tavoflog.dat"};
  NameLog LabelLog{"Tavollog.dat"};
};
extern GlobalFileState global_files;

// The player's settings, as the settings file holds them.
struct Envdata {
  int fullscreen = 0;
  int wave_on = 1;
  int text_speed = 1;
  int click_page = 0;
  std::string face;
  int cdda_on = 1;
  std::string cd_drive;
  int voice_attenuation = 0, se_attenuation = 0, bgm_attenuation = 0;
  int kidoku_mode = 1;
  int bgm_down = 0;
  std::string save_folder;
  int automode_speed = 0;  // as stored: 99999 stands for 0
};
std::string envdata_bytes(const Envdata& settings);
// Reads the fields in order; a missing int is 0, a missing string empty, and a string is
// cut at 4 KiB. Field 13 alone when `folder_only` (the fields before it are skipped).
Envdata read_envdata(std::string_view bytes);
// The settings as they stand now.
Envdata current_envdata();

// The global variables from GlobalBorder to 4095: each as a 4-byte little-endian int,
// then the string's bytes and a 0 byte.
std::string global_variables_bytes();
// Sets them from the bytes; a short file leaves the rest 0 and empty.
void read_global_variables(std::string_view bytes);

// The name of one of these files on disk for reading (the save folder's, or the game
// folder's), and for writing.
std::string global_file_name(const char* file);

void register_global_file_commands();
void global_files_pass_defaults();

}  // namespace tavorin
