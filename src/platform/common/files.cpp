// The game folder and the resolution of script-given names to files on disk.
#include "platform/files.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/common/file_resolution.h"
#include "platform/common/game_identity.h"
#include "platform/common/sjis_names.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

struct GameFolder {
  std::string path;      // canonical, without a trailing '/'
  bool writable = true;  // else files are written under the data folder
  std::string data_folder;
};
GameFolder game;

// What lstat tells of a path: whether anything is there, and whether it is a link.
struct EntryKind {
  bool there = false;
  bool link = false;
};

EntryKind entry_kind(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  return {true, S_ISLNK(st.st_mode)};
}

bool exists(const std::string& path) { return entry_kind(path).there; }

std::string join(const std::string& base, const std::string& name) {
  return base == "/" ? "/" + name : base + "/" + name;
}

std::string parent_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The UTF-8 form of a Shift-JIS component, or "" when it has none.
std::string utf8_form(const std::string& sjis_component) {
  std::string utf8 = sjis_to_utf8(sjis_component);
  std::string back;
  return utf8_to_sjis(utf8, back) && back == sjis_component ? utf8 : std::string();
}

// Whether an entry on disk carries this Shift-JIS name, stored as Shift-JIS bytes or
// as UTF-8.
bool is_ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool entry_matches(const char* on_disk, const std::string& sjis_component,
                   bool component_is_ascii) {
  if (same_name_ignoring_case(on_disk, sjis_component)) return true;
  // ASCII reads the same in both encodings, and folding never makes a non-ASCII
  // character ASCII, so only names with other characters need converting.
  if (component_is_ascii || is_ascii(on_disk)) return false;
  std::string as_sjis;
  return utf8_to_sjis(on_disk, as_sjis) && same_name_ignoring_case(as_sjis, sjis_component);
}

// Folder listings are kept while the folder's modification time stays the same, since
// listing a large folder for every lookup in another case costs far more than the
// comparisons. A miss, or a hit that is gone, lists the folder again, so a change
// within the clock's granularity is never missed; within a listing batch, only once.
struct FolderListing {
  timespec modified{};
  std::vector<std::string> names;  // sorted, without "." and ".."
  uint64_t batch = 0;              // the batch it was made in, or 0
};
std::map<std::string, FolderListing> listings;
int open_batches = 0;
uint64_t current_batch = 0;

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

const FolderListing* list_folder(const std::string& folder, bool fresh) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  auto it = listings.find(folder);
  if (!fresh && it != listings.end() && same_time(it->second.modified, st.st_mtim))
    return &it->second;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return nullptr;
  FolderListing listing;
  listing.modified = st.st_mtim;
  listing.batch = open_batches > 0 ? current_batch : 0;
  while (dirent* entry = readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      listing.names.push_back(entry->d_name);
  closedir(dir);
  std::sort(listing.names.begin(), listing.names.end());
  return &(listings[folder] = std::move(listing));
}

std::optional<std::string> first_match(const FolderListing& listing, const std::string& component,
                                       bool ascii) {
  for (const auto& name : listing.names)
    if (entry_matches(name.c_str(), component, ascii)) return name;
  return std::nullopt;
}

// The entry of `folder` that the component names: the exact bytes first, then its
// UTF-8 form, then the first match without regard to case (in sorted order, so the
// answer never depends on the order of the directory).
// Within a batch a folder is listed once, and its entries are looked up in that listing
// alone: no call on the file system for a name that is not there.
const FolderListing* batch_listing(const std::string& folder) {
  if (open_batches == 0) return nullptr;
  auto it = listings.find(folder);
  if (it != listings.end() && it->second.batch == current_batch) return &it->second;
  return list_folder(folder, true);
}

std::optional<std::string> find_in_listing(const FolderListing& listing, const std::string& folder,
                                           const std::string& component) {
  auto listed = [&](const std::string& name) {
    return std::binary_search(listing.names.begin(), listing.names.end(), name);
  };
  if (listed(component)) return join(folder, component);
  bool ascii = is_ascii(component);
  std::string utf8 = ascii ? std::string() : utf8_form(component);
  if (!utf8.empty() && listed(utf8)) return join(folder, utf8);
  if (auto name = first_match(listing, component, ascii)) return join(folder, *name);
  return std::nullopt;
}

// `no_link`, when given, is cleared unless the entry found was seen to be no symbolic
// link (a listing made in a batch does not tell).
std::optional<std::string> find_entry(const std::string& folder, const std::string& component,
                                      bool* no_link = nullptr) {
  auto there = [no_link](const std::string& path) {
    EntryKind kind = entry_kind(path);
    if (kind.link && no_link) *no_link = false;
    return kind.there;
  };
  if (component == "..") return parent_of(folder);
  if (const FolderListing* listing = batch_listing(folder)) {
    if (no_link) *no_link = false;
    return find_in_listing(*listing, folder, component);
  }
  std::string exact = join(folder, component);
  if (there(exact)) return exact;
  bool ascii = is_ascii(component);
  std::string utf8 = ascii ? std::string() : utf8_form(component);
  if (!utf8.empty() && there(join(folder, utf8))) return join(folder, utf8);
  for (bool fresh : {false, true}) {
    const FolderListing* listing = list_folder(folder, fresh);
    if (!listing) return std::nullopt;
    if (auto name = first_match(*listing, component, ascii); name && there(join(folder, *name)))
      return join(folder, *name);
  }
  return std::nullopt;
}

std::optional<std::string> resolve_from(std::string base,
                                        const std::vector<std::string>& components,
                                        bool* no_link = nullptr) {
  for (const auto& component : components) {
    auto next = find_entry(base, component, no_link);
    if (!next) return std::nullopt;
    base = *next;
  }
  return base;
}

bool is_drive_name(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// How many folders below the folder it counts from a relative name ends, by its `..`
// alone; -1 for an absolute name or one whose `..` climbs above that folder on the way.
int depth_by_name(std::string_view script_name) {
  if (script_name.empty() || is_absolute_script_path(script_name)) return -1;
  int depth = 0;
  for (const auto& component : split_script_path(script_name)) {
    depth += component == ".." ? -1 : 1;
    if (depth < 0) return -1;
  }
  return depth;
}

std::optional<std::string> canonical(const std::string& path) {
  char real[PATH_MAX];
  if (!realpath(path.c_str(), real)) return std::nullopt;
  return std::string(real);
}

// Whether the canonical `path` is `folder` or lies below it, component by component.
bool lies_within(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (folder == "/") return true;
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// The folders the engine reads from: the game folder, where it writes when the game
// folder is not writable, and its temporary folder.
bool in_readable_folders(const std::string& real) {
  if (lies_within(real, game.path)) return true;
  for (const std::string& folder : {game.data_folder, temp_folder()}) {
    if (folder.empty()) continue;
    if (auto real_folder = canonical(folder); real_folder && lies_within(real, *real_folder))
      return true;
  }
  return false;
}

// The file or folder a relative name finds, wherever its links lead. `below_game`, when
// given, tells whether it was found below the game folder through no symbolic link, so
// that it lies inside the game folder without a doubt.
std::optional<std::string> resolve_relative(const std::vector<std::string>& components,
                                            bool* below_game = nullptr) {
  if (below_game) *below_game = false;
  if (components.empty()) return std::nullopt;
  // What the engine wrote beside a read-only game is read from where it was written.
  if (!game.writable && exists(game.data_folder))
    if (auto written = resolve_from(game.data_folder, components)) return written;
  if (game.path.empty()) return resolve_from(".", components);
  bool no_link = true;
  auto found = resolve_from(game.path, components, &no_link);
  if (below_game) *below_game = no_link;
  return found;
}

// The folder a relative name counts from when the engine writes it.
std::string write_base() {
  if (game.writable) return game.path;
  make_folders(game.data_folder, 0700);
  return game.data_folder;
}

}  // namespace

bool enter_game_folder(const std::string& path, std::string& error) {
  char canonical[PATH_MAX];
  if (!realpath(path.c_str(), canonical)) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (stat(canonical, &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return false;
  }
  if (chdir(canonical) != 0) {
    error = std::strerror(errno);
    return false;
  }
  game.path = canonical;
  game.writable = access(canonical, W_OK) == 0;
  game.data_folder = data_folder_for(game.path);
  return true;
}

const std::string& game_folder() { return game.path; }

// A link is followed only where it stays inside: a path found through one is made
// canonical whole, so a link anywhere along it counts.
std::optional<std::string> resolve_path(std::string_view script_name, bool* refused) {
  if (refused) *refused = false;
  if (script_name.empty() || is_drive_name(script_name)) return std::nullopt;  // no drives here
  auto refuse = [refused]() -> std::optional<std::string> {
    if (refused) *refused = true;
    return std::nullopt;
  };
  if (depth_by_name(script_name) < 0) return refuse();
  // A file the writer thread has still to make or replace is looked for once it is there.
  auto components = split_script_path(script_name);
  if (!components.empty()) finish_file_writes_named(components.back());
  bool below_game = false;
  auto path = resolve_relative(components, &below_game);
  if (!path || below_game || game.path.empty()) return path;
  auto real = canonical(*path);
  if (!real) return std::nullopt;  // a link that leads nowhere
  if (!in_readable_folders(*real)) return refuse();
  return path;
}

std::optional<std::string> resolve_anywhere(std::string_view script_name) {
  if (script_name.empty() || is_drive_name(script_name)) return std::nullopt;
  auto components = split_script_path(script_name);
  if (is_absolute_script_path(script_name)) return resolve_from("/", components);
  return resolve_relative(components);
}

std::optional<std::string> resolve_in(const std::string& folder, std::string_view sjis_name) {
  auto components = split_script_path(sjis_name);
  if (components.empty()) return std::nullopt;
  return resolve_from(folder, components);
}

bool file_exists(std::string_view script_name) { return resolve_path(script_name).has_value(); }

ListingBatch::ListingBatch() {
  if (open_batches++ == 0) ++current_batch;
}

ListingBatch::~ListingBatch() { --open_batches; }

bool is_inside_game_folder(std::string_view script_name) {
  // A name of the game folder itself (".", "sub\..") is no file inside it: a write would
  // make its temporary file beside the folder.
  if (depth_by_name(script_name) < 1) return false;
  // A link inside the folder may still lead out of it.
  if (game.path.empty()) return true;
  const std::string written = path_for_writing(script_name);
  std::string checked = written;
  std::optional<std::string> real;
  while (!(real = canonical(checked))) {
    if (checked == "/" || checked.empty()) return true;
    checked = parent_of(checked);
  }
  // A link that leads back to the game folder names the folder itself, not a file in it.
  if (checked == written && (*real == game.path || *real == game.data_folder)) return false;
  return lies_within(*real, game.path) || lies_within(*real, game.data_folder);
}

std::string path_for_writing(std::string_view script_name) {
  auto components = split_script_path(script_name);
  std::string base = is_absolute_script_path(script_name) ? "/" : write_base();
  bool in_data_folder = !is_absolute_script_path(script_name) && !game.writable;
  for (size_t i = 0; i < components.size(); ++i) {
    if (auto found = find_entry(base, components[i])) {
      base = *found;
      continue;
    }
    std::string utf8 = utf8_form(components[i]);
    base = join(base, utf8.empty() ? components[i] : utf8);
    if (in_data_folder && i + 1 < components.size()) make_folders(base, 0700);
  }
  return base;
}

bool make_folder_for_writing(std::string_view script_name) {
  return make_folders(path_for_writing(script_name), 0777);
}

}  // namespace platform

}  // namespace tavorin
