// Loading the script files into one image, and the header line.
#include "engine/script_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/line_stars.h"
#include "engine/piece_scan.h"
#include "engine/program.h"
#include "engine/script_encoding.h"
#include "engine/script_keys.h"
#include "engine/speed_paths.h"
#include "engine/text_mode.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text_encoding.h"

namespace tavorin {

ScriptImageState script;

namespace {

constexpr int kScriptSlots = 100;
constexpr int kEncodedEndsSentinel = 16777215;
// Of the script files together; image positions are ints.
constexpr uint64_t kMaxScriptBytes = uint64_t(1) << 30;

std::string numbered_name(int slot) { return std::to_string(slot) + ".txt"; }
std::string zero_padded_name(int slot) { return "0" + std::to_string(slot) + ".txt"; }

// Writes the image over the storage of the image before. A string grows only by filling
// its new bytes first, so a reload that wrote into a cleared string would write every
// byte twice; instead the image keeps at least `written` bytes while it loads, the
// bytes past `written` being those of the old image, and is cut to length at the end.
class ImageWriter {
 public:
  size_t written() const { return written_; }
  // Capacity for `more` bytes past the write position. Doubling: with a hundred files
  // each asking for its own size, the image would be copied once per file.
  void reserve(size_t more) {
    std::string& image = script.ScriptImage;
    size_t needed = written_ + more;
    if (image.capacity() < needed) {
      image.reserve(std::max(needed, image.capacity() * 2));
      // Filling 20 MB of fresh memory page by page costs more than reading the file.
      if (!plain_paths) platform::advise_large_buffer(image.data(), image.capacity());
    }
  }
  // Room for `more` bytes at the write position, valid until the next call.
  char* room(size_t more) {
    std::string& image = script.ScriptImage;
    if (image.size() - written_ < more) {
      reserve(more);
      image.resize(written_ + more);
    }
    return image.data() + written_;
  }
  // Room for `more` bytes at the write position that the image already has, the old
  // image's bytes, or null.
  char* old_room(size_t more) {
    std::string& image = script.ScriptImage;
    return image.size() - written_ >= more ? image.data() + written_ : nullptr;
  }
  // Puts `bytes` at the write position by growing the image with them, and gives where
  // they now are; the write position stays.
  std::string_view grow_with(std::string_view bytes) {
    std::string& image = script.ScriptImage;
    image.resize(written_);
    reserve(bytes.size());
    image.append(bytes);
    return std::string_view(image).substr(written_);
  }
  // The `count` bytes written into the room, whose line stars are yet to be noted.
  void wrote(size_t count) {
    size_t at = written_;
    written_ += count;
    note_line_stars(static_cast<int>(at), static_cast<int>(written_));
  }
  // The same, with the line stars a scan of those bytes found.
  void wrote_scanned(size_t count, const PieceScan& scan) {
    note_scanned_line_stars(static_cast<int>(written_), scan);
    written_ += count;
  }
  void append(std::string_view bytes) {
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    wrote(bytes.size());
  }
  // Where the next byte goes.
  const char* write_address() const { return script.ScriptImage.data() + written_; }
  // Forgets what was written from `position` on.
  void back_to(size_t position) { written_ = position; }
  void finish() { script.ScriptImage.resize(written_); }

 private:
  size_t written_ = 0;
};

enum class FileForm { Text, Encoded };

// A piece of a text file: the bytes up to a CR or 0x1A go in as they are, copied by the
// scan that finds their line stars; the rest goes through the text-mode conversion.
void append_text_piece(ImageWriter& out, std::string_view piece, TextModeReader& text) {
  if (text.plain()) {
    bool line_start = begins_line_at(static_cast<int>(out.written()));
    PieceScan scan;
    if (char* old = out.old_room(piece.size()))
      scan = scan_script_piece(piece, line_start, PieceKind::TextFile, old);
    else  // new storage: growing by a copy costs less than growing by zeros first
      scan = scan_script_piece(out.grow_with(piece), line_start);
    out.wrote_scanned(scan.plain, scan);
    piece.remove_prefix(scan.plain);
    if (piece.empty()) return;
  }
  out.wrote(text.add(piece, out.room(TextModeReader::most_given(piece))));
}

void decode_piece(ImageWriter& out, std::string_view piece, uint8_t key) {
  char* decoded = out.room(piece.size());
  for (size_t i = 0; i < piece.size(); ++i) decoded[i] = static_cast<char>(piece[i] ^ key);
  out.wrote(piece.size());
}

void finish_text(ImageWriter& out, TextModeReader& text) { out.wrote(text.finish(out.room(1))); }

// Bytes in memory as a text-mode read of a file holding them gives them.
void append_text(ImageWriter& out, std::string_view bytes, size_t piece_size) {
  TextModeReader reader;
  piece_size = std::max<size_t>(piece_size, 1);
  for (size_t at = 0; at < bytes.size(); at += piece_size)
    append_text_piece(out, bytes.substr(at, piece_size), reader);
  finish_text(out, reader);
}

// The source of a script file: its script name, and its slot (text files) or key
// (encoded files).
struct ScriptFile {
  std::string name;
  FileForm form;
  int slot = 0;
  uint8_t key = 0;
};

// A character of a UTF-8 file that has no Shift-JIS form, or bytes that are no UTF-8,
// end the run with an error at that character: the image holds the file's text up to
// it, and the report counts the line within the file's slot.
[[noreturn]] void report_unconvertible(ImageWriter& out, int slot, char32_t failed) {
  script.ScriptPos = static_cast<int>(out.written());
  script.ScriptFileEnds[slot] = script.ScriptPos;
  out.append("\n");
  out.finish();
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  if (failed == 0)
    report_error(platform::sjis("スクリプトエラー"),
                 platform::sjis("UTF-8として読めないバイトがあります。"));
  report_error(platform::sjis("スクリプトエラー"),
               format_message(platform::sjis("文字U+%04XはShift-JISにないので使えません。").c_str(),
                              static_cast<unsigned>(failed)));
}

// A text file that begins with the UTF-8 byte-order mark: the rest of it, whose first
// piece is `first`, is read whole, converted to Shift-JIS and appended as a text-mode
// read of the converted file would give it. False when the file cannot be read.
bool append_utf8_file(ImageWriter& out, platform::FilePieces& file, std::string_view first,
                      int slot) {
  std::string utf8(first.substr(kUtf8Mark.size()));
  for (std::string_view piece;;) {
    if (!file.next(piece)) return false;
    if (piece.empty()) break;
    utf8.append(piece);
  }
  utf8.resize(std::min(utf8.find('\x1a'), utf8.size()));  // where a text-mode read ends
  Utf8Conversion converted = utf8_script_to_sjis(utf8);
  append_text(out, converted.sjis, platform::FilePieces::kPieceSize);
  if (!converted.complete) report_unconvertible(out, slot, converted.failed);
  return true;
}

void warn_of_utf8(const std::string& name) {
  platform::write_error_line_utf8(
      name +
      ": warning: this file looks like UTF-8, but is read as Shift-JIS; start it with a UTF-8 "
      "byte-order mark, or convert it to Shift-JIS (iconv -f UTF-8 -t CP932)");
}

// Appends the file that a script name names to the image, a piece at a time: text files
// as a text-mode read gives them, encoded files decoded with their key. Each piece's
// line stars are noted while it is in the cache. A file that cannot be read appends
// nothing and gives false.
bool append_script_file(ImageWriter& out, const ScriptFile& source) {
  auto path = platform::resolve_path(source.name);
  platform::FilePieces file;
  if (!path || !file.open(*path)) return false;
  size_t start = out.written(), stars = script.line_stars.size();
  int first_nul = script.first_nul;
  out.reserve(file.size() + 1);
  TextModeReader text;
  Utf8Sniffer sniffer;
  std::string_view piece;
  for (bool first = true;; first = false) {
    if (!file.next(piece, out.write_address())) {
      out.back_to(start);
      script.line_stars.resize(stars);
      script.first_nul = first_nul;
      return false;
    }
    if (piece.empty()) break;
    if (source.form == FileForm::Encoded) {
      decode_piece(out, piece, source.key);
      continue;
    }
    if (first && begins_with_utf8_mark(piece))
      return append_utf8_file(out, file, piece, source.slot);
    sniffer.add(piece);
    append_text_piece(out, piece, text);
  }
  finish_text(out, text);
  if (sniffer.looks_like_utf8()) warn_of_utf8(source.name);
  return true;
}

// The size of the regular file a script name names, which the loader would read; false
// when there is none.
bool script_file_size(const std::string& name, uint64_t& size) {
  auto path = platform::resolve_path(name);
  auto facts = path ? platform::regular_file_facts(*path) : std::nullopt;
  if (facts) size = facts->size;
  return facts.has_value();
}

// Refuses, before anything is read, a script whose files are too large together.
void check_script_size(uint64_t file_bytes) {
  if (file_bytes <= kMaxScriptBytes) return;
  // Nothing was read: the box points at the first line of the first file.
  script.ScriptImage.assign(1, '\n');
  script.ScriptLength = 1;
  script.ScriptPos = 0;
  report_error(platform::sjis("スクリプトエラー"),
               platform::sjis("スクリプトが大きすぎます（1GBまで）。"));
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
  script.plain_script = false;
  script.encoded_file.clear();
  clear_line_stars();
}

void load_encoded(ImageWriter& out, const char* name, uint8_t key) {
  script.encoded_file = name;
  uint64_t size = 0;
  script_file_size(name, size);
  check_script_size(size);
  if (append_script_file(out, {name, FileForm::Encoded, 0, key})) out.append("\n");
}

// The run then ends at the missing *define label; this says where no script was found.
void note_missing_script() {
  platform::write_error_line_utf8(
      "tavorin: no script in " + platform::game_folder() +
      " (looked for 0.txt to 99.txt, 00.txt to 09.txt, tavotxt.zat and tavotxt.dat)");
}

// What the numbered files hold together, as their sizes say.
uint64_t numbered_files_size() {
  uint64_t total = 0;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    uint64_t size = 0;
    if (!script_file_size(numbered_name(slot), size) && slot < 10)
      script_file_size(zero_padded_name(slot), size);
    total += size;
  }
  return total;
}

// Slot i is i.txt, or 0i.txt for i below 10 when i.txt is missing; every slot ends with
// one appended newline, found or not.
void load_numbered_files(ImageWriter& out) {
  script.plain_script = true;
  platform::ListingBatch mostly_missing;
  uint64_t file_bytes = numbered_files_size();
  check_script_size(file_bytes);
  // The files, the newline after each slot and the one that may end the image, in one
  // reservation: growing past a file's own size for the slot newlines would double the
  // storage and copy the whole image once more. A text-mode read never lengthens a file.
  if (!plain_paths) out.reserve(file_bytes + kScriptSlots + 1);
  bool found = false;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    bool read = append_script_file(out, {numbered_name(slot), FileForm::Text, slot});
    if (!read && slot < 10)
      read = append_script_file(out, {zero_padded_name(slot), FileForm::Text, slot});
    found = found || read;
    script.ScriptFileEnds[slot] = static_cast<int>(out.written());
    out.append("\n");
  }
  if (!found) note_missing_script();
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
    program.ScreenWidth = mode.width;
    program.ScreenHeight = mode.height;
  }
  if (image_starts_with(";value"))
    script.GlobalBorder = global_border_after(6);
  else if (program.ScreenWidth != 640 && image_starts_with(",value", 8))
    script.GlobalBorder = global_border_after(14);
}

void finish_image(ImageWriter& out) {
  if (out.written() == 0 || script.ScriptImage[out.written() - 1] != '\n') out.append("\n");
  out.finish();
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  script.ScriptPos = 0;
  apply_header();
}

}  // namespace

void load_script() {
  start_image();
  ImageWriter out;
  bool have_text_files = platform::file_exists("0.txt") || platform::file_exists("00.txt");
  if (!have_text_files && platform::file_exists("tavotxt.zat"))
    load_encoded(out, "tavotxt.zat", kZatScriptKey);
  else if (!have_text_files && platform::file_exists("tavotxt.dat"))
    load_encoded(out, "tavotxt.dat", kDatScriptKey);
  else
    load_numbered_files(out);
  finish_image(out);
}

bool game_has_script() {
  uint64_t size = 0;
  for (const char* encoded : {"tavotxt.zat", "tavotxt.dat"})
    if (script_file_size(encoded, size)) return true;
  for (int slot = 0; slot < kScriptSlots; ++slot)
    if (script_file_size(numbered_name(slot), size) ||
        (slot < 10 && script_file_size(zero_padded_name(slot), size)))
      return true;
  return false;
}

void load_script_from_text(std::string_view text, size_t piece_size) {
  start_image();
  ImageWriter out;
  script.plain_script = true;
  append_text(out, text, piece_size);
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    script.ScriptFileEnds[slot] = static_cast<int>(out.written());
    out.append("\n");
  }
  finish_image(out);
}

void note_image_changed() { next_generation(); }

void reset_script_image() { script = ScriptImageState{}; }

}  // namespace tavorin
