// Fuzz target: any bytes as a script file are loaded, their header applied and their
// labels indexed; the result is a normal image or a script error, never a crash. The
// label table must also equal what a plain byte-by-byte scan of the image finds. The
// first byte chooses the size of the pieces the file is read in, so that CR LF pairs,
// blanks before stars and NULs fall across piece boundaries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "label_scan.h"
#include "platform/platform.h"
#include "shell/app.h"

namespace tavorin {

namespace {

// The file as a text-mode read of it in one go gives it: up to the first 0x1A, with
// each CR that an LF follows left out.
std::string text_mode_whole(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += bytes[i];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (platform::init_for_tests(), true);
  (void)ready;
  reset_script_image();
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
  bool indexed = true;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    size_t piece_size = size > 0 ? 1 + data[0] % 130 : 1;
    load_script_from_text(text, piece_size);
    if (script.ScriptImage != text_mode_whole(text) + std::string(100, '\n')) __builtin_trap();
    build_label_table();
  } catch (const ProgramExit&) {
    indexed = false;
  }
  Labels table, expected;
  bool scanned = plain_label_scan(expected);
  if (indexed != scanned) __builtin_trap();
  if (indexed && (!indexed_labels(table) || table != expected)) __builtin_trap();
  return 0;
}

}  // namespace tavorin
