// The global variables, the read flags and the name logs on disk, and the writing of
// every file that outlives a game.
#include "persistence/global_files.h"

#include <map>
#include <memory>

#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "persistence/persistence.h"
#include "persistence/save_files.h"
#include "platform/platform.h"

namespace tavorin {

GlobalFileState global_files;

namespace {

constexpr const char* kGlobals = "gloval.sav";
constexpr const char* kReadFlags = "kidoku.dat";
constexpr size_t kStringCap = 4096;

int global_border() { return std::clamp(script.GlobalBorder, 0, kVariableCount); }

std::optional<std::string> read_global_file(const char* file,
                                            size_t max_bytes = std::string::npos) {
  auto path = platform::resolve_path(global_file_name(file));
  if (!path) return std::nullopt;
  std::string bytes;
  platform::read_whole_file(*path, bytes, max_bytes);
  return bytes;
}

// What was last handed to the writer for each path: a file whose bytes have not changed
// since is not written again, so that a wait does not rewrite megabytes of read flags
// each time. A name log is known by its version, without building its bytes.
struct Written {
  std::shared_ptr<const std::string> bytes;  // shared with the writer thread
  uint64_t log_version = UINT64_MAX;
};

std::map<std::string, Written>& last_written() {
  static std::map<std::string, Written> files;
  return files;
}

// The bytes are made here, so the file holds the state of this moment; the writer thread
// replaces it on disk, so that flushing it does not hold up the game. A write that failed
// is forgotten, and the file is written again next time, as when it is written here.
void forget_failed_writes() {
  for (const std::string& path : platform::failed_file_writes()) last_written().erase(path);
}

void write_global_file(const std::string& name, std::string_view bytes) {
  std::string path = platform::path_for_writing(name);
  if (plain_paths) {
    platform::write_file_atomic(path, bytes);
    return;
  }
  auto found = last_written().find(path);
  if (found != last_written().end() && found->second.bytes && *found->second.bytes == bytes) return;
  auto shared = std::make_shared<const std::string>(bytes);
  last_written()[path].bytes = shared;
  platform::queue_file_write(path, std::move(shared));
}

void write_name_log(const NameLog& log) {
  std::string path = platform::path_for_writing(global_file_name(log.file()));
  if (plain_paths) {
    platform::write_file_atomic(path, log.bytes());
    return;
  }
  Written& last = last_written()[path];
  if (last.log_version == log.version()) return;
  last.log_version = log.version();
  platform::queue_file_write(path, log.bytes());
}

}  // namespace

std::string global_file_name(const char* file) {
  if (save_settings.SaveFolder.empty()) return file;
  return save_settings.SaveFolder + "\\" + file;
}

std::string global_variables_bytes() {
  std::string out;
  const int border = global_border();
  size_t total = 0;
  for (int i = border; i < kVariableCount; ++i) total += 5 + vars.StrVars[i].size();
  out.reserve(total);
  for (int i = border; i < kVariableCount; ++i) {
    uint32_t v = static_cast<uint32_t>(vars.NumVars[i]);
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(b, 4);
    const std::string& s = vars.StrVars[i];
    out.append(s.data(), std::min(s.size(), s.find('\0')));
    out.push_back('\0');
  }
  return out;
}

void read_global_variables(std::string_view bytes) {
  size_t p = 0;
  for (int i = global_border(); i < kVariableCount; ++i) {
    // An int cut short by the end of the file counts as missing: 0.
    uint32_t v = 0;
    if (bytes.size() - p >= 4) {
      for (int k = 0; k < 4; ++k) v |= uint32_t(static_cast<unsigned char>(bytes[p++])) << (8 * k);
    } else {
      p = bytes.size();
    }
    vars.NumVars[i] = static_cast<int>(v);
    size_t end = bytes.find('\0', p);
    if (end == std::string_view::npos) end = bytes.size();
    vars.StrVars[i].assign(bytes.substr(p, std::min(end - p, kStringCap)));
    p = std::min(end + 1, bytes.size());
  }
}

// Read at every engine initialisation, with or without `globalon`; without the file the
// global variables are 0 and empty.
void load_global_variables() {
  read_global_variables(read_global_file(kGlobals).value_or(std::string()));
}

void load_read_flags_file() {
  auto& flags = interp.read_flags;
  if (auto bytes = read_global_file(kReadFlags, flags.size()))
    std::copy(bytes->begin(), bytes->begin() + std::min(bytes->size(), flags.size()),
              flags.begin());
}

void load_name_logs() {
  if (interp.file_log_on)
    global_files.FileLog.read(read_global_file(global_files.FileLog.file()).value_or(""));
  if (interp.label_log_on)
    global_files.LabelLog.read(read_global_file(global_files.LabelLog.file()).value_or(""));
}

void write_global_files() {
  if (!plain_paths) forget_failed_writes();
  if (!save_settings.SaveFolder.empty())
    platform::make_folder_for_writing(save_settings.SaveFolder);
  const auto& flags = interp.read_flags;
  if (!flags.empty())
    write_global_file(global_file_name(kReadFlags),
                      std::string_view(reinterpret_cast<const char*>(flags.data()), flags.size()));
  if (global_files.global_save_on)
    write_global_file(global_file_name(kGlobals), global_variables_bytes());
  write_global_file("envdata", envdata_bytes(current_envdata()));
  if (interp.file_log_on) write_name_log(global_files.FileLog);
  if (interp.label_log_on) write_name_log(global_files.LabelLog);
}

bool file_log_contains(const std::string& name) { return global_files.FileLog.contains(name); }
bool label_log_contains(const std::string& name) { return global_files.LabelLog.contains(name); }
void record_label(const std::string& name) { global_files.LabelLog.add(name); }
void record_file(const std::string& name) { global_files.FileLog.add(name); }

void global_files_pass_defaults() {
  global_files.global_save_on = false;
  global_files.FileLog.clear();
  global_files.LabelLog.clear();
}

}  // namespace tavorin
