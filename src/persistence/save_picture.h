// Pictures beside the saves: the ".ss" background of a slot and the screenshots, as
// uncompressed BMP files.
#pragma once

#include <string>

namespace tavorin {

struct Surface;

// The BMP file of a picture: file header, 40-byte info header, the palette of a
// picture that has one, the rows as stored.
std::string picture_bmp(const Surface& picture);
// Writes it as a temporary file beside `path`, renamed over it. False when there is no
// picture or the file could not be written whole.
bool write_picture_file(const std::string& path, const Surface& picture);

}  // namespace tavorin
