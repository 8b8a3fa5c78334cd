// Picture decoders: bytes of a file or archive entry turned into a picture in a surface.
// Each returns false and leaves the surface without a picture when the data is not a
// picture it can read whole (never reading past the data).
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

struct Surface;

// BMP: the 14-byte file header, the 40-byte info header, the palette directly behind it
// and then the pixel rows (the header's pixel offset is not used), all of which must be
// in the data before the picture is made. 16- and 32-bit pictures become 24-bit;
// compressed pixels are left black (their data must be as long as the rows would be).
bool read_bmp(std::string_view bytes, Surface& target);
bool read_bmp_file(const std::string& path, Surface& target);

// JPEG (decoded by the platform): the upright 24-bit picture. Data that starts like a
// BMP goes to the BMP reader and GIF data gives its first frame, as the system picture
// loader did.
bool read_jpeg(std::string_view bytes, Surface& target);

// A picture plug-in's GetPicture on the file at `path`.
bool read_with_plugin(const std::string& plugin_file, const std::string& path, Surface& target);

}  // namespace tavorin
