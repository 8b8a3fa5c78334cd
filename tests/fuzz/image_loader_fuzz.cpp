// Fuzzes the image loader from an image string to pixels: filters, tag, cells, mask and
// text sprites, the file found plain, in the TAV archives (SPB, LZSS and stored entries)
// or expanded into the temporary folder, and decoded by its extension, under every
// combination of the load settings. Whatever the string and the files, the run ends in a
// picture or a script error; a picture is within the picture cap, its pixel buffer is as
// its header says, every picture together stays within the budget and gives all its
// bytes back when it goes, and a load that returns has left no file behind in the
// temporary folder.
//
// The input: a byte of settings (bit 0 archive mode, 1 jpegmode, 2 noloaderror, 3 the
// missing-file dummy, 4–5 the default transparency, 6 the string loaded a second time,
// 7 then another picture loaded over it), a byte that names the file the input's tail is
// written as (none, x.bmp, x.spb, x.jpg, x.png or the second archive arc1.tav), then the
// image string up to a newline, then that file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/program.h"
#include "fuzz_game.h"
#include "graphics/image_loader.h"
#include "graphics/surface.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "resource/archive_index.h"
#include "resource/pack/encoders.h"
#include "resource/picture_budget.h"
#include "resource/resource.h"
#include "resource/resource_layer.h"
#include "shell/lifecycle.h"
#include "text/text_layer.h"

namespace tavorin {

namespace {

constexpr const char* kPayloadNames[] = {"", "x.bmp", "x.spb", "x.jpg", "x.png", "arc1.tav"};
constexpr int kTransModes[] = {TRANS_LEFT_TOP, TRANS_COPY, TRANS_ALPHA, TRANS_RIGHT_TOP};

uint32_t colour_at(int x, int y) { return uint32_t(x * 60) << 16 | uint32_t(y * 80) << 8 | 0x40; }

Bytes as_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The pictures every input may name: plain BMP (24- and 8-bit), a mask, an SPB file, and
// an archive with an LZSS, an SPB, a stored BMP and a stored SPB file.
void make_pictures() {
  FuzzGame& game = FuzzGame::get();
  const std::string a = platform::bmp24_file(4, 3, colour_at);
  game.write("a.bmp", a);
  game.write("m.bmp", platform::bmp24_file(4, 3, [](int x, int) { return x * 0x3F3F3Fu; }));
  std::string palette;
  for (int i = 0; i < 4; ++i) palette += std::string{char(i * 60), char(255 - i * 60), 0, 0};
  game.write("P8.BMP", platform::bmp_file({3, 2, 8, 0, platform::kNoOptionalFields}, palette,
                                          std::string("\0\1\2\0\3\2\1\0", 8)));
  Bytes pixels(8 * 2, 0x7F);  // 2 × 2, rows padded to 8 bytes
  const Bytes spb = spb_encode(2, 2, pixels.data(), 8);
  game.write("s.spb", std::string(spb.begin(), spb.end()));
  const Bytes lzss = lzss_encode(reinterpret_cast<const uint8_t*>(a.data()), a.size());
  const Bytes archive =
      write_tav_archive({{"e\\l.bmp", TAV_LZSS, lzss, uint32_t(a.size())},
                         {"e\\s.bmp", TAV_SPB, spb, 2 * 8},
                         {"e\\raw.bmp", TAV_STORED, as_bytes(a), uint32_t(a.size())},
                         {"e\\x.spb", TAV_STORED, spb, uint32_t(spb.size())}},
                        0);
  game.write("arc.tav", std::string(archive.begin(), archive.end()));
}

bool picture_as_its_header_says(const Surface& s) {
  const Dib& d = s.dib;
  if (!s.has_picture()) return d.pixels.empty();
  const long long stride = (static_cast<long long>(d.width) * d.bit_count + 31) / 32 * 4;
  return d.width >= 1 && d.height >= 1 && d.width <= kMaxPictureSide &&
         d.height <= kMaxPictureSide && d.stride == stride && d.image_size == stride * d.height &&
         d.image_size <= kMaxPictureBytes && d.pixels.size() == size_t(d.image_size) &&
         d.palette.size() == 4 * size_t(d.palette_entries) && s.cell_count >= 1;
}

// One load into `s`; false when a script error ended it.
bool load(Surface& s, const std::string& image) {
  try {
    load_image(s, image);
  } catch (const ProgramExit&) {
    return false;
  }
  if (!picture_as_its_header_says(s) || picture_memory.live_bytes > kPictureBudgetBytes ||
      !FuzzGame::temp_folder_empty())
    __builtin_trap();
  return true;
}

// The bytes of the pictures alive, but for the glyph surface that text sprites grow and
// keep.
uint64_t bytes_of_pictures() {
  return picture_memory.live_bytes - screen.GlyphSurface.dib.pixels.capacity();
}

void apply_settings(uint8_t choice) {
  resource_pass_defaults();
  pictures = PictureSettings{};
  resource_settings.archive_mode = choice & 1;
  pictures.JpegMode = choice & 2;
  pictures.NoLoadError = choice & 4;
  pictures.MissingFileDummy = choice & 8;
  pictures.DefaultTransMode = kTransModes[(choice >> 4) & 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    connect_layers();
    // An error ends the load and nothing else: the temporary folder stays for the next.
    program_hooks.destroy_main_window = [](int status) { throw ProgramExit{status}; };
    text_pass_defaults();
    make_pictures();
    std::string error;
    return platform::make_temp_folder(error);
  }();
  if (!ready) __builtin_trap();
  if (size < 2) return 0;
  const uint8_t choice = data[0];
  const char* payload_name = kPayloadNames[data[1] % std::size(kPayloadNames)];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t newline = std::min(rest.find('\n'), rest.size());
  const std::string image(rest.substr(0, newline));
  FuzzGame& game = FuzzGame::get();
  if (payload_name[0] != '\0')
    game.write(payload_name, rest.substr(std::min(newline + 1, rest.size())));
  apply_settings(choice);
  recheck_archive_indexes();

  const uint64_t before = bytes_of_pictures();
  {
    Surface s;
    // A string loaded again is not decoded again, where it is the (non-empty) one the
    // surface holds.
    if (load(s, image) && (choice & 64) && !image.empty() && s.name == image) {
      const uint8_t* pixels = s.dib.pixels.data();
      if (load(s, image) && (s.dib.pixels.data() != pixels || s.cell != 0)) __builtin_trap();
    }
    if (choice & 128) load(s, "a.bmp");
  }
  if (bytes_of_pictures() != before) __builtin_trap();
  FuzzGame::empty_temp_folder();
  if (payload_name[0] != '\0') platform::remove_file(game.path(payload_name));
  return 0;
}

}  // namespace tavorin
