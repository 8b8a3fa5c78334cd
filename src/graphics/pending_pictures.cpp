// Stand-in for the image loader until it lands: 24-bit BMP files, the :a :c :l tags and
// the cell part.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "graphics/image_loader.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "shell/app.h"

namespace {
// Loads a BMP picture named by an image string into a surface. load_image resets the surface, lets
// parse_tag store the mode and cell settings in it, and reads the file named behind the tag's `;`.
// A string without a leading `:` is the file name as it stands.
const char* parse_tag(Surface& s, const char* p) {
  if (*p != ':') return p;
  ++p;
  if (*p == 'a') s.trans_mode = TRANS_ALPHA;
  if (*p == 'c') s.trans_mode = TRANS_COPY;
  if (*p == 'l') s.trans_mode = TRANS_LEFT_TOP;
  ++p;
  if (*p == '/') {
    s.cell_count = std::max(1, std::atoi(p + 1));
    p = std::strchr(p, ',') + 1;
    s.cell_time = std::atoi(p);
    p = std::strchr(p, ',') + 1;
    s.anim_mode = std::atoi(p);
    if (s.anim_mode == 3) s.cell_time = 0xFFFFFF;
    s.anim_start = platform::now_ms();
  }
  return std::strchr(p, ';') + 1;
}
}  // namespace

void load_image(Surface& s, const std::string& image) {
  // Asking for the image already held reads nothing and goes back to the first cell.
  if (!s.name.empty() && s.name == image) {
    s.cell = 0;
    return;
  }
  surface_reset(s);
  s.name = image;
  s.trans_mode = TRANS_LEFT_TOP;
  if (image[0] == '*') {
    surface_create(s, 1, 1, 24);
    s.name = image;
    return;
  }
  const char* file = parse_tag(s, image.c_str());
  std::ifstream in(file, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened gives an empty string and also stops here, before the header is
  // read.
  if (b.size() < 54) return;
  int w, h;
  std::memcpy(&w, &b[18], 4);
  std::memcpy(&h, &b[22], 4);
  std::string name = s.name;
  surface_create(s, w, h, 24);
  s.name = name;
  // The copy is bounded by both the surface and the bytes behind the 54-byte header.
  std::memcpy(s.dib.pixels.data(), &b[54], std::min<size_t>(s.dib.image_size, b.size() - 54));
}
