// Fuzzes the load of an encoded script: the input's bytes are tavotxt.dat or tavotxt.zat
// as the script tool writes them. The image must be those bytes decoded by the file's
// key, with one newline after them; the header, the label table and the error location
// must follow from that text, and where the text reads the same in text mode, the
// labels must be those of loading it as a text file.
//
// The first byte chooses: bits 0–1 the file (.dat, .zat, both: .zat wins, or .dat named
// in upper case); bits 2 and 3 both set put about 64 KiB of blank lines before the
// script, so that it crosses the boundary of the pieces the file is read in, and bits 4–7
// say where it does (those inputs cost the most, so they are a quarter of them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/script_keys.h"
#include "fuzz_game.h"
#include "label_scan.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

constexpr size_t kPieceBoundary = platform::FilePieces::kPieceSize;

std::string xor_bytes(std::string bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return bytes;
}

// strtol's reading of the number at `at`, clamped to the variable numbers.
int border_at(const std::string& image, size_t at) {
  long long value = std::strtoll(image.c_str() + at, nullptr, 10);
  return static_cast<int>(value < 0 ? 0 : value > 4096 ? 4096 : value);
}

struct Header {
  int width = 640, height = 480, border = 200;
};

// The header line as the loader describes it, from a start of 640 × 480 and 200.
Header plain_header(const std::string& image) {
  Header h;
  auto starts = [&](const char* word, size_t at) {
    return image.compare(at, std::strlen(word), word) == 0;
  };
  if (starts(";mode800", 0)) h.width = 800, h.height = 600;
  if (starts(";mode400", 0)) h.width = 400, h.height = 300;
  if (starts(";mode320", 0)) h.width = 320, h.height = 240;
  if (starts(";value", 0))
    h.border = border_at(image, 6);
  else if (h.width != 640 && image.size() >= 14 && starts(",value", 8))
    h.border = border_at(image, 14);
  return h;
}

void start_load() {
  reset_script_image();
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
}

// Labels of the image now loaded: the table, or false when indexing is a script error.
bool load_labels(Labels& labels) {
  try {
    build_label_table();
  } catch (const ProgramExit&) {
    return false;
  }
  if (!indexed_labels(labels)) __builtin_trap();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (FuzzGame::get(), platform::init_for_tests(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const int form = choice & 3;
  const uint8_t key = form == 1 || form == 2 ? kZatScriptKey : kDatScriptKey;
  std::string encoded(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((choice & 12) == 12)
    encoded.insert(0, xor_bytes(std::string(kPieceBoundary - (choice >> 4), '\n'), key));
  const char* name = form == 1 || form == 2 ? "tavotxt.zat" : "tavotxt.dat";

  FuzzGame& game = FuzzGame::get();
  game.clear();
  game.write(form == 3 ? "TAVOTXT.DAT" : name, encoded);
  if (form == 2) game.write("tavotxt.dat", xor_bytes(encoded, kZatScriptKey ^ kDatScriptKey));

  start_load();
  load_script();
  const std::string text = xor_bytes(encoded, key);
  const std::string image = text + '\n';
  if (script.ScriptImage != image || script.ScriptLength != static_cast<int>(image.size()) ||
      script.encoded_file != name || script.plain_script)
    __builtin_trap();
  for (int slot = 0; slot < 99; ++slot)
    if (script.ScriptFileEnds[slot] != 0) __builtin_trap();
  const Header header = plain_header(image);
  if (program.ScreenWidth != header.width || program.ScreenHeight != header.height ||
      script.GlobalBorder != header.border)
    __builtin_trap();
  // An encoded image counts its lines from its start, in the file's own name.
  const int end = script.ScriptLength;
  const ScriptLocation at_end = locate_position(end);
  if (at_end.file != name ||
      at_end.line != 1 + static_cast<int>(std::count(image.begin(), image.end(), '\n')))
    __builtin_trap();

  Labels labels, scanned;
  const bool indexed = load_labels(labels);
  if (plain_label_scan(scanned) != indexed || (indexed && labels != scanned)) __builtin_trap();

  // Text mode leaves a text without CR and 0x1A bytes as it is.
  if (text.find_first_of("\r\x1a") != std::string::npos) return 0;
  start_load();
  load_script_from_text(text);
  Labels as_text;
  if (load_labels(as_text) != indexed || (indexed && as_text != labels)) __builtin_trap();
  if (program.ScreenWidth != header.width || script.GlobalBorder != header.border) __builtin_trap();
  return 0;
}

}  // namespace tavorin
