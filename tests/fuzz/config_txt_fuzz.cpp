// Fuzzes the start-up's read of config.txt: whatever the file holds, `cdfadeoff` is on
// exactly when a line of its text (text mode: up to the first 0x1A, and only the first
// 64 KiB are read) begins with that word.
//
// The first byte chooses: bits 0–1 how the file's name is written on disk, bit 2 about
// 64 KiB of empty lines before the input, so that the cut falls inside it, and bits 3–7
// where.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_game.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

constexpr size_t kBytesRead = 64 * 1024;

bool plain_cd_fade_off(std::string_view text) {
  text = text.substr(0, kBytesRead);
  text = text.substr(0, text.find('\x1a'));
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (text.substr(start, end - start).starts_with("cdfadeoff")) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (FuzzGame::get(), platform::init_for_tests(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  static const char* const kNames[] = {"config.txt", "CONFIG.TXT", "Config.Txt", "config.TXT"};
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (choice & 4) text.insert(0, std::string(kBytesRead - (choice >> 3), '\n'));
  FuzzGame& game = FuzzGame::get();
  game.clear();
  game.write(kNames[choice & 3], text);
  set_cd_fade_off(false);
  read_config_txt();
  if (cd_fade_off() != plain_cd_fade_off(text)) __builtin_trap();
  return 0;
}

}  // namespace tavorin
