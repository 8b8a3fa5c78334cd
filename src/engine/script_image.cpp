// Loading the script files into one image, and the header line.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/expressions.h"
#include "engine/line_stars.h"
#include "engine/piece_scan.h"
#include "engine/script_image.h"
#include "engine/script_keys.h"
#include "engine/text_mode.h"
#include "platform/files.h"
#include "shell/app.h"

ScriptImageState script;

namespace {

constexpr int kScriptSlots = 100;
constexpr int kEncodedEndsSentinel = 16777215;

std::string numbered_name(int slot) { return std::to_string(slot) + ".txt"; }
std::string zero_padded_name(int slot) { return "0" + std::to_string(slot) + ".txt"; }

// Appends to the image, growing it by doubling: with a hundred files each reserving
// only its own size, the image would be copied once per file.
void make_room(size_t more) {
  std::string& image = script.ScriptImage;
  if (image.capacity() - image.size() >= more) return;
  image.reserve(std::max(image.size() + more, image.capacity() * 2));
}

void append_piece(std::string_view bytes) {
  int at = static_cast<int>(script.ScriptImage.size());
  script.ScriptImage.append(bytes);
  note_line_stars(at);
}

enum class FileForm { Text, Encoded };

// A piece of a text file: the bytes up to a CR or 0x1A go in as they are, with the line
// stars the scan found; the rest goes through the text-mode conversion.
void append_text_piece(std::string_view piece, TextModeReader& text) {
  std::string& image = script.ScriptImage;
  int at = static_cast<int>(image.size());
  if (text.plain()) {
    PieceScan scan = scan_script_piece(piece, begins_line_at(at));
    image.append(piece.substr(0, scan.plain));
    note_scanned_line_stars(at, scan);
    piece.remove_prefix(scan.plain);
    at = static_cast<int>(image.size());
  }
  text.add(piece, image);
  note_line_stars(at);
}

void decode_piece(std::string_view piece, uint8_t key) {
  std::string& image = script.ScriptImage;
  int at = static_cast<int>(image.size());
  image.resize(image.size() + piece.size());
  char* decoded = image.data() + at;
  for (size_t i = 0; i < piece.size(); ++i) decoded[i] = static_cast<char>(piece[i] ^ key);
  note_line_stars(at);
}

void finish_text(TextModeReader& text) {
  int at = static_cast<int>(script.ScriptImage.size());
  text.finish(script.ScriptImage);
  note_line_stars(at);
}

// Appends the file that a script name names to the image, a piece at a time: text files
// as a text-mode read gives them, encoded files decoded with their key. Each piece's
// line stars are noted while it is in the cache. A file that cannot be read appends
// nothing and gives false.
bool append_script_file(const std::string& name, FileForm form, uint8_t key = 0) {
  auto path = platform::resolve_path(name);
  platform::FilePieces file;
  if (!path || !file.open(*path)) return false;
  size_t start = script.ScriptImage.size(), stars = script.line_stars.size();
  int first_nul = script.first_nul;
  make_room(file.size() + 1);
  TextModeReader text;
  std::string& image = script.ScriptImage;
  std::string_view piece;
  for (;;) {
    if (!file.next(piece, image.data() + image.size())) {
      image.resize(start);
      script.line_stars.resize(stars);
      script.first_nul = first_nul;
      return false;
    }
    if (piece.empty()) break;
    if (form == FileForm::Text)
      append_text_piece(piece, text);
    else
      decode_piece(piece, key);
  }
  finish_text(text);
  return true;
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
  clear_line_stars();
}

void load_encoded(const char* name, uint8_t key) {
  script.encoded_file = name;
  if (append_script_file(name, FileForm::Encoded, key)) append_piece("\n");
}

// Slot i is i.txt, or 0i.txt for i below 10 when i.txt is missing; every slot ends with
// one appended newline, found or not. The image's buffer outlives the engine pass, so
// that reloading after definereset allocates it again only when the script grew.
void load_numbered_files() {
  script.plain_script = 1;
  platform::ListingBatch mostly_missing;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    if (!append_script_file(numbered_name(slot), FileForm::Text) && slot < 10)
      append_script_file(zero_padded_name(slot), FileForm::Text);
    script.ScriptFileEnds[slot] = static_cast<int>(script.ScriptImage.size());
    append_piece("\n");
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
  if (script.ScriptImage.empty() || script.ScriptImage.back() != '\n') append_piece("\n");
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

void load_script_from_text(std::string_view text, size_t piece_size) {
  start_image();
  script.plain_script = 1;
  TextModeReader reader;
  piece_size = std::max<size_t>(piece_size, 1);
  for (size_t at = 0; at < text.size(); at += piece_size) append_text_piece(text.substr(at, piece_size), reader);
  finish_text(reader);
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    script.ScriptFileEnds[slot] = static_cast<int>(script.ScriptImage.size());
    append_piece("\n");
  }
  finish_image();
}

void note_image_changed() { next_generation(); }

void reset_script_image() { script = ScriptImageState{}; }
