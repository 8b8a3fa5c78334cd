// Host: libraries, programs, documents, the per-user registry file, INI files, the
// single-instance lock, the plain-paths switch and large pages for large buffers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavorin {

namespace platform {

// Plug-in libraries: `x.dll` is looked for as `x.so` first, then as given; the name is
// resolved in the game folder and only that absolute path is opened. nullptr on failure.
void* open_library(const std::string& sjis_name);
void* library_symbol(void* library, const char* symbol);
void close_library(void* library);

// Whether the game may start a program (`winexec`, given its command line) or open a
// document (`shell`, given its name). Headless runs follow --allow-exec; on the desktop
// the player is asked the first time, in a box that names the command line, and the
// answer holds for every later program of that game: it is kept in the game's data
// folder ($XDG_DATA_HOME/tavorin/<game id>/tavorin-settings.ini). A refusal is traced as
// {"ev":"refused","command":"winexec"|"shell","program":...}.
bool may_start_program(const char* command, const std::string& sjis_target);

// Tavorin's own settings for the game (the answer above, the window's scale), kept in
// the game's data folder as key=value lines of tavorin-settings.ini. A key's value is ""
// when it is not set; remembering one keeps the other lines as they are.
std::string game_setting(const std::string& key);
void remember_game_setting(const std::string& key, const std::string& value);

// Splits a command line the way a Windows program splits its own.
std::vector<std::string> split_command_line(const std::string& line);
// Starts a program without a shell. Returns a process id, or -1.
int start_program(const std::vector<std::string>& arguments);
bool program_running(int pid);
// The reply pipe of a started program (TAVORIN_REPLY_FD in its environment): the next
// reply code it wrote ("10" continue, "20" quit), or 0 when none has arrived.
int program_reply(int pid);
// Opens a file or document with the desktop's default program (xdg-open).
bool open_document(const std::string& path);

// The per-user registry: $XDG_CONFIG_HOME/tavorin/registry.ini, section = key path.
// Values are text, at most 255 bytes; the empty string when absent.
std::string read_registry_value(const std::string& key_path, const std::string& value_name);
// INI reading with the rules of the Windows profile call (case-insensitive section and
// key, blanks trimmed, one pair of quotes removed, at most 255 bytes, first match wins).
std::string read_ini_value(const std::string& file, const std::string& section,
                           const std::string& key);

// Whether the environment asks the engine to take its plain paths in place of its speed
// paths (TAVORIN_PLAIN_PATHS=1), for runs that compare the two.
bool plain_paths_requested();

// A buffer of many megabytes about to be filled: the system is asked to back it with
// large pages, so that filling it takes a few page faults instead of thousands.
void advise_large_buffer(void* start, size_t bytes);

// The single-instance lock of one game folder. False when another copy holds it. The
// lock files are kept in $XDG_RUNTIME_DIR, else in the user's own folder
// $TMPDIR/tavorin-locks-<uid>/ (TMPDIR defaults to /tmp), which is made with mode 0700
// and not used when it is a link, another user's, or open to others: the run then goes
// on without the lock, and says so on stderr.
bool acquire_instance_lock(const std::string& game_folder);
void release_instance_lock();

}  // namespace platform

}  // namespace tavorin
