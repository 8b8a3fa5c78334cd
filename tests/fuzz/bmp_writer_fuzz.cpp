// Fuzzes the BMP writer: a picture of any size and bit count the engine can hold, with
// any pixels and palette, under any script-given name. The file's bytes are what the
// format says (headers, the palette of palette pictures, the rows), reading them back
// gives the same picture, and nothing is ever written outside the game folder.
//
// The input: width − 1 and height − 1 (a byte each), a byte choosing the bit count, the
// name up to a newline, then the pixels and palette (repeated to fill them).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "fuzz_game.h"
#include "graphics/bmp_writer.h"
#include "graphics/image_decoders.h"
#include "graphics/surface.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};

uint32_t field(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(bytes[at + k]);
  return v;
}

void fill_from(uint8_t* to, size_t n, std::string_view from) {
  for (size_t i = 0; i < n; ++i)
    to[i] = from.empty() ? 0 : static_cast<uint8_t>(from[i % from.size()]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    return true;
  }();
  if (!ready || size < 3) return 0;
  const int width = data[0] + 1, height = data[1] + 1, bits = kBitCounts[data[2] % 6];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const size_t newline = std::min(rest.find('\n'), rest.size());
  const std::string name(rest.substr(0, newline));
  const std::string_view fill = rest.substr(std::min(newline + 1, rest.size()));

  Surface s;
  if (!surface_create(s, width, height, bits)) __builtin_trap();
  fill_from(s.dib.pixels.data(), s.dib.pixels.size(), fill);
  fill_from(s.dib.palette.data(), s.dib.palette.size(), fill.substr(fill.size() / 2));

  const std::string bytes = bmp_bytes(s.dib);
  const size_t palette = bits <= 8 ? 4 * static_cast<size_t>(s.dib.palette_entries) : 0;
  const size_t image = static_cast<size_t>((bits * width + 31) / 32) * 4 * height;
  if (bytes.size() != 54 + palette + image || bytes.compare(0, 2, "BM") != 0 ||
      field(bytes, 2) != bytes.size() || field(bytes, 10) != 54 + palette ||
      field(bytes, 14) != 40 || field(bytes, 18) != uint32_t(width) ||
      field(bytes, 22) != uint32_t(height) || field(bytes, 30) != 0 || field(bytes, 34) != 0 ||
      std::memcmp(bytes.data() + 54 + palette, s.dib.pixels.data(), image) != 0)
    __builtin_trap();
  // The reader takes back the pictures it keeps as they are: palette and 24-bit ones.
  if (bits != 16 && bits != 32) {
    Surface back;
    if (!read_bmp(bytes, back) || back.dib.pixels.size() != s.dib.pixels.size() ||
        std::memcmp(back.dib.pixels.data(), s.dib.pixels.data(), image) != 0 ||
        back.dib.palette != s.dib.palette)
      __builtin_trap();
  }

  FuzzGame& game = FuzzGame::get();
  bool written = false;
  try {
    written = write_bmp(s.dib, name, "fuzz");
  } catch (const ProgramExit&) {
    __builtin_trap();  // the writer reports nothing
  }
  if (written && !platform::is_inside_game_folder(name)) __builtin_trap();
  if (!game.only_own_folders()) __builtin_trap();
  game.clear();
  return 0;
}

}  // namespace tavorin
