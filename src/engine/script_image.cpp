// Loading the script files into one image, and the header line.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/byte_search.h"
#include "engine/expressions.h"
#include "engine/script_image.h"
#include "engine/script_keys.h"
#include "platform/files.h"
#include "shell/app.h"

ScriptImageState script;

namespace {

constexpr int kScriptSlots = 100;
constexpr int kEncodedEndsSentinel = 16777215;

std::string numbered_name(int slot) { return std::to_string(slot) + ".txt"; }
std::string zero_padded_name(int slot) { return "0" + std::to_string(slot) + ".txt"; }

// The file's bytes as a text-mode read delivers them: CR LF arrives as LF, and a 0x1A
// byte ends the text. Copied a stretch at a time: scripts run to tens of megabytes.
void append_text_mode(std::string& image, std::string_view bytes) {
  if (bytes.empty()) return;
  if (const void* eof = std::memchr(bytes.data(), '\x1a', bytes.size()))
    bytes = bytes.substr(0, static_cast<const char*>(eof) - bytes.data());
  image.reserve(image.size() + bytes.size() + 1);
  size_t start = 0;
  while (const void* cr = std::memchr(bytes.data() + start, '\r', bytes.size() - start)) {
    size_t at = static_cast<const char*>(cr) - bytes.data();
    bool pair = at + 1 < bytes.size() && bytes[at + 1] == '\n';
    image.append(bytes.data() + start, pair ? at - start : at + 1 - start);
    start = at + 1;
  }
  image.append(bytes.data() + start, bytes.size() - start);
}

// Nothing for the text mode to change: the bytes can become the image as they are.
bool is_plain_text(const std::string& bytes) {
  const char* end = bytes.data() + bytes.size();
  return find_either(bytes.data(), end, '\r', '\x1a') == end;
}

bool read_script_file(const std::string& name, std::string& bytes) {
  auto path = platform::resolve_path(name);
  return path && platform::read_whole_file(*path, bytes);
}

uint32_t last_generation = 0;

void next_generation() {
  if (++last_generation == 0) ++last_generation;
  script.generation = last_generation;
}

void start_image() {
  next_generation();
  std::fill(std::begin(script.ScriptFileEnds), std::end(script.ScriptFileEnds), 0);
  script.ScriptFileEnds[kScriptSlots - 1] = kEncodedEndsSentinel;
  script.plain_script = 0;
  script.encoded_file.clear();
  script.ScriptImage.clear();
}

void load_encoded(const char* name, uint8_t key) {
  script.encoded_file = name;
  std::string bytes;
  if (!read_script_file(name, bytes)) return;
  script.ScriptImage.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) script.ScriptImage[i] = static_cast<char>(bytes[i] ^ key);
  script.ScriptImage += '\n';
}

// Slot i is i.txt, or 0i.txt for i below 10 when i.txt is missing; every slot ends with
// one appended newline, found or not.
void load_numbered_files() {
  script.plain_script = 1;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    // The first file goes straight into the image, whose buffer outlives the engine
    // pass, so that reloading after definereset neither copies nor allocates it again.
    bool first = script.ScriptImage.empty();
    std::string other;
    std::string& bytes = first ? script.ScriptImage : other;
    bool found = read_script_file(numbered_name(slot), bytes) ||
                 (slot < 10 && read_script_file(zero_padded_name(slot), bytes));
    if (!found && first) script.ScriptImage.clear();
    if (found && first && !is_plain_text(bytes)) {
      other = std::move(script.ScriptImage);
      script.ScriptImage.clear();
    }
    if (found && !other.empty()) append_text_mode(script.ScriptImage, other);
    script.ScriptFileEnds[slot] = static_cast<int>(script.ScriptImage.size());
    script.ScriptImage += '\n';
  }
}

bool image_starts_with(const char* prefix, size_t at = 0) {
  size_t n = std::strlen(prefix);
  return at + n <= script.ScriptImage.size() && script.ScriptImage.compare(at, n, prefix) == 0;
}

int global_border_after(size_t at) {
  int value = decimal_text_value(std::string_view(script.ScriptImage).substr(at));
  return std::clamp(value, 0, 4096);
}

void apply_header() {
  static constexpr struct {
    const char* word;
    int width, height;
  } kModes[] = {{";mode800", 800, 600}, {";mode400", 400, 300}, {";mode320", 320, 240}};
  for (auto& mode : kModes) {
    if (!image_starts_with(mode.word)) continue;
    shell.ScreenWidth = mode.width;
    shell.ScreenHeight = mode.height;
  }
  if (image_starts_with(";value"))
    script.GlobalBorder = global_border_after(6);
  else if (shell.ScreenWidth != 640 && image_starts_with(",value", 8))
    script.GlobalBorder = global_border_after(14);
}

void finish_image() {
  if (script.ScriptImage.empty() || script.ScriptImage.back() != '\n') script.ScriptImage += '\n';
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  script.ScriptPos = 0;
  apply_header();
}

}  // namespace

void load_script() {
  start_image();
  bool have_text_files = platform::file_exists("0.txt") || platform::file_exists("00.txt");
  if (!have_text_files && platform::file_exists("tavotxt.zat"))
    load_encoded("tavotxt.zat", kZatScriptKey);
  else if (!have_text_files && platform::file_exists("tavotxt.dat"))
    load_encoded("tavotxt.dat", kDatScriptKey);
  else
    load_numbered_files();
  finish_image();
}

void load_script_from_text(std::string_view text) {
  start_image();
  script.plain_script = 1;
  append_text_mode(script.ScriptImage, text);
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    script.ScriptFileEnds[slot] = static_cast<int>(script.ScriptImage.size());
    script.ScriptImage += '\n';
  }
  finish_image();
}

void note_image_changed() { next_generation(); }

void reset_script_image() { script = ScriptImageState{}; }
