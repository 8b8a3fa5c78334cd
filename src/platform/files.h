// Files: names as scripts give them, the game folder, the private temporary folder and
// where the engine writes.
//
// A script name uses `\` or `/` between components; each component is matched
// case-insensitively against the folder's entries, and a name on disk may be stored as
// Shift-JIS bytes or as UTF-8. Names passed in are Shift-JIS; paths handed back are
// ready for the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

// The game folder (made the current directory). Its canonical path.
bool enter_game_folder(const std::string& path, std::string& error);
const std::string& game_folder();

// The path on disk of an existing file or folder that the script name names, relative
// names counting from the game folder; nullopt when there is none. Reads stay inside the
// game: an absolute name, a `..` that climbs out of the game folder and a symbolic link
// that leads outside the game folder, the folder of written files and the temporary
// folder are refused, and read as missing; `refused`, when given, tells so.
std::optional<std::string> resolve_path(std::string_view script_name, bool* refused = nullptr);
bool file_exists(std::string_view script_name);

// While one lives, each folder is listed once, when a name is first looked for in it,
// and names are resolved from that listing alone: for runs of lookups that mostly
// miss, such as the loader's hundred numbered script names, which then cost no call
// on the file system each.
class ListingBatch {
 public:
  ListingBatch();
  ListingBatch(const ListingBatch&) = delete;
  ListingBatch& operator=(const ListingBatch&) = delete;
  ~ListingBatch();
};

// A relative name of something inside the game folder (no absolute path, no `..` that
// leaves it, not the folder itself). Script-named files that are written or removed must
// pass this test.
bool is_inside_game_folder(std::string_view script_name);

// Where a file the engine writes goes: the existing file of that name when there is one
// (matched case-insensitively), else a new name in the game folder, or under
// $XDG_DATA_HOME/tavorin/<game-id>/ when the game folder is not writable. Files the
// engine writes are read from there first.
std::string path_for_writing(std::string_view script_name);

// Makes the folder that the script name names where written files go (see
// path_for_writing), with the folders above it; true when it is there afterwards. The
// caller checks that the name is inside the game folder.
bool make_folder_for_writing(std::string_view script_name);

// The file's bytes, or only its first `max_bytes`. False for anything but a regular file
// and on a read error, with what was read in `out`.
bool read_whole_file(const std::string& path, std::string& out,
                     size_t max_bytes = std::string::npos);

// A file open for reading or for writing its bytes as they are; closed when it goes.
// Paths here are paths on disk (resolve_path, path_for_writing, temp_folder).
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  // Opens an existing regular file for reading (anything else counts as missing), the
  // next read starting at byte `position` (which may lie beyond its end: the reads then
  // give nothing).
  bool open_for_reading(const std::string& path, uint64_t position = 0);
  // Creates a new file for writing, with the usual mode (0666 less the umask). Refuses,
  // and leaves it alone, when anything of that name is there already, even a symbolic
  // link, so a file made this way is always one this program made.
  bool create_new(const std::string& path);
  bool is_open() const { return fd_ >= 0; }

  // Reads up to `size` bytes; fewer only at the end of the file or on a read error,
  // 0 when nothing is left.
  size_t read(void* into, size_t size);
  // Writes all of the bytes; false when they could not all be written.
  bool write(const void* data, size_t size);
  // Closes the file; false when it was not open or the system reported an error in
  // closing it (the last writes did not reach the file).
  bool close();

 private:
  int fd_ = -1;
};

// The length of a regular file in bytes, or -1 when it is none or cannot be opened.
int64_t file_length(const std::string& path);

// The size and the time of the last change (nanoseconds since 1970) of a regular file,
// symbolic links followed; nullopt for a folder, a device or a name that is not there.
struct FileFacts {
  uint64_t size = 0;
  int64_t modified_ns = 0;
};
std::optional<FileFacts> regular_file_facts(const std::string& path);

// Removes a file (or an empty folder) from disk; false when there was nothing to remove
// or it could not be removed. A reader that still has the file open keeps its data.
bool remove_file(const std::string& path);

// A path on disk made absolute against the current directory (without resolving links
// or `..`); an absolute path comes back as it is.
std::string absolute_path(const std::string& path);

// A regular file read a piece at a time into one small buffer, so that each piece can be
// worked on while it is still in the cache. (Reading ahead on a second thread was
// tried: the pieces then arrive in the other core's cache, and nothing is gained.)
class FilePieces {
 public:
  static constexpr size_t kPieceSize = 64 * 1024;
  FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  ~FilePieces();
  bool open(const std::string& path);
  size_t size() const { return size_; }  // as the file's status gave it when opened
  // The next piece, valid until the next call; empty at the end. False on a read error.
  // `copy_to` is where the caller will copy the piece, if it will: the piece is placed
  // in the buffer so that both that copy and the read itself run at full speed.
  bool next(std::string_view& piece, const void* copy_to = nullptr);

 private:
  struct Buffer;
  void close_file();

  int fd_ = -1;
  size_t size_ = 0;
  size_t offset_ = 0;  // in the file, of the next piece the caller gets
  std::unique_ptr<Buffer> buffer_;
};

// Writes a temporary file beside `path`, flushes it and renames it over `path`.
bool write_file_atomic(const std::string& path, std::string_view data);

// The same replacement made later, on one writer thread, in the order of the calls; a
// newer write of a file replaces one of it that has not begun. A write that fails leaves
// the old file and is reported by failed_file_writes (the paths since the last call).
// Reading a file that has a write waiting (open_regular_file, resolve_path) first lets
// the writer finish.
void queue_file_write(std::string path, std::string bytes);
// The same with bytes the caller keeps too (they must not change).
void queue_file_write(std::string path, std::shared_ptr<const std::string> bytes);
// Waits until every queued write is made: at exit, and before the files are read back.
void finish_file_writes();
void finish_file_writes_to(const std::string& path);
// The same when a write waits for a file of this name (its last component) anywhere.
void finish_file_writes_named(std::string_view name);
std::vector<std::string> failed_file_writes();
// Makes the waiting writes and ends the writer thread (a later write starts it again).
void stop_file_writer();

// The private temporary folder: made with mode 0700 under $TMPDIR, unique per run,
// removed with its contents at every exit.
bool make_temp_folder(std::string& error);
void remove_temp_folder();
const std::string& temp_folder();  // with a trailing '/'

}  // namespace platform

}  // namespace tavorin
