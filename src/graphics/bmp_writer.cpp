// The BMP writer of the picture tools and the screenshots.
#include "graphics/bmp_writer.h"

#include <string_view>

#include "platform/bmp_file.h"
#include "platform/files.h"
#include "resource/dib.h"
#include "resource/game_files.h"

namespace tavorin {

std::string bmp_bytes(const Dib& dib) {
  platform::BmpLayout layout;
  layout.width = dib.width;
  layout.height = dib.height;
  layout.bits_per_pixel = dib.bit_count;
  layout.optional = platform::kNoOptionalFields;
  // Only depths up to 8 bits carry a palette, at four bytes an entry, so 256 entries give 1024
  // bytes.
  const size_t palette_bytes =
      dib.bit_count <= 8 ? 4 * static_cast<size_t>(dib.palette_entries) : 0;
  // The view ends with the buffer when the entry count claims more than it holds.
  std::string_view palette(reinterpret_cast<const char*>(dib.palette.data()),
                           std::min(palette_bytes, dib.palette.size()));
  std::string_view rows(reinterpret_cast<const char*>(dib.pixels.data()), dib.pixels.size());
  return platform::bmp_file(layout, palette, rows);
}

bool write_bmp(const Dib& dib, const std::string& name, const char* command) {
  // The picture is tested first, so a call without pixels ends before the name is checked; the
  // bytes are built only for an allowed name.
  if (dib.pixels.empty() || !may_change_game_file(command, name)) return false;
  return platform::write_file_atomic(platform::path_for_writing(name), bmp_bytes(dib));
}

}  // namespace tavorin
