// Picture plug-ins: GetPicture's header, palette and rows copied into a surface.
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/image_decoders.h"
#include "graphics/surface.h"
#include "platform/files.h"
#include "resource/resource.h"
#include "tavorin/plugin_picture.h"

namespace tavorin {

namespace {

constexpr size_t kFileHeaderSize = 14;

// The plug-in's picture laid out as a BMP file, so that it passes the same checks and
// conversions as a picture read from disk.
bool copy_picture(const TavoBitmapInfoHeader* info, const void* bits, Surface& target) {
  if (!info || !bits || info->biCompression != 0 || info->biHeight <= 0 || info->biWidth <= 0)
    return false;
  if (info->biWidth > kMaxPictureSide || info->biHeight > kMaxPictureSide) return false;
  // Only pictures of up to 8 bits carry a palette behind the header.
  TavoBitmapInfoHeader header = *info;
  if (header.biBitCount > 8) header.biClrUsed = 0;
  const uint32_t palette =
      header.biClrUsed ? header.biClrUsed : palette_entries_for(header.biBitCount);
  if (palette > 256) return false;
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const uint64_t pixel_bytes = stride * static_cast<uint64_t>(info->biHeight);
  if (pixel_bytes > static_cast<uint64_t>(kMaxPictureBytes) * 2) return false;
  std::string file(kFileHeaderSize, '\0');
  file.append(reinterpret_cast<const char*>(&header), sizeof header);
  file.append(reinterpret_cast<const char*>(info + 1), 4 * palette);
  file.append(static_cast<const char*>(bits), pixel_bytes);
  return read_bmp(file, target);
}

}  // namespace

bool read_with_plugin(const std::string& plugin_file, const std::string& path, Surface& target) {
  // The plug-in opens the file itself, and would wait forever on a FIFO.
  if (!platform::regular_file_facts(path)) return false;
  auto get_picture =
      reinterpret_cast<TavoGetPictureProc>(get_plugin_proc(plugin_file, "GetPicture"));
  if (!get_picture) return false;
  void* info = nullptr;
  void* bits = nullptr;
  if (get_picture(path.c_str(), 0, 0, &info, &bits, nullptr, 0) != 0) return false;
  const bool ok = copy_picture(static_cast<const TavoBitmapInfoHeader*>(info), bits, target);
  std::free(info);
  std::free(bits);
  return ok;
}

}  // namespace tavorin
