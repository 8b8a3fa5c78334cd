// The picture tools that join, cut and mask pictures: bw2a, bw2a2, bw2a3, bmpcut,
// chainbmp.
#include "graphics/picture_tools.h"

#include <algorithm>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "graphics/bmp_writer.h"
#include "graphics/image_loader.h"
#include "graphics/surface.h"
#include "platform/files.h"
#include "resource/game_files.h"

namespace tavorin {

namespace {

// Turns loaded pictures into new BMP files for five script commands. Inputs go through
// load_tool_picture, which makes a plain 24-bit copy, and results leave through
// write_tool_picture. The bw2a commands share make_colour_and_mask, which compares pictures taken
// on black and on white and puts colour on the left and a grey mask on the right. The pixel
// helpers step three bytes per pixel, so they hold only for 24-bit surfaces and coordinates inside
// the picture. A picture that does not load ends its command with nothing written, except an
// unreadable out.bmp, which chainbmp replaces.
uint8_t* at(Surface& s, int x, int y) { return s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x; }
const uint8_t* at(const Surface& s, int x, int y) {
  return s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
}

// 0 where both pictures agree, else the brightness the white background adds, which is
// what shows through: 255 for a pixel that is all background.
int mask_value(const uint8_t* black, const uint8_t* white) {
  if (black[0] == white[0] && black[1] == white[1] && black[2] == white[2]) return 0;
  // Half-transparent red is (128,0,0) on black and (127,127,255) on white in some channel order:
  // the sums are 128 and 509, so the mask is 381 / 3 = 127.
  const int m = ((white[0] + white[1] + white[2]) - (black[0] + black[1] + black[2])) / 3;
  // A pixel darker on white than on black gives a negative difference, which must become 0 before
  // the caller narrows it to a byte.
  return std::clamp(m, 0, 255);
}

struct Box {
  int left, top, right, bottom;  // exclusive right and bottom
};

// The smallest box outside which every mask value is 255.
Box visible_box(const std::vector<uint8_t>& mask, int w, int h) {
  // Starts inside out, so the first visible pixel sets all four edges. If there is none, right −
  // left stays −w, which make_colour_and_mask rejects as empty.
  Box b{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask[static_cast<size_t>(y) * w + x] != 255) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

void write_tool_picture(const Surface& picture, const std::string& name, const char* command) {
  write_bmp(picture.dib, name, command);
}

// Without the second picture the mask follows brightness alone: a grey of 100 gives (765 − 300) /
// 3 = 155, black gives 255 and white gives 0.
void bw2a_from(const std::string& name, bool with_white) {
  Surface black, white;
  if (!load_tool_picture(name + "_b.bmp", black)) return;
  if (with_white && !load_tool_picture(name + "_w.bmp", white)) return;
  Surface out;
  if (make_colour_and_mask(black, with_white ? &white : nullptr, true, out))
    write_tool_picture(out, name + ".bmp", with_white ? "bw2a" : "bw2a2");
}

void cmd_bw2a() { bw2a_from(read_string_operand(), true); }
void cmd_bw2a2() { bw2a_from(read_string_operand(), false); }

void cmd_bw2a3() {
  // The operand carries its own extension here, while bw2a and bw2a2 add theirs to a bare name.
  const std::string name = read_string_operand();
  Surface black, white, out;
  if (!load_tool_picture("b\\" + name, black) || !load_tool_picture("w\\" + name, white)) return;
  if (!make_colour_and_mask(black, &white, false, out)) return;
  // Asked before the folder is made, so a refused name does not leave this command creating an
  // empty folder.
  if (!may_change_game_file("bw2a3", "out\\" + name)) return;
  platform::make_folder_for_writing("out");
  write_tool_picture(out, "out\\" + name, "bw2a3");
}

void cmd_bmpcut() {
  const std::string file = read_string_operand();
  expect_comma();
  const int nx = read_int_expr();
  expect_comma();
  const int ny = read_int_expr();
  // Also keeps the divisions below from dividing by zero.
  if (nx < 1 || ny < 1) return;
  Surface picture;
  int cell = 0;
  if (!load_tool_picture(file, picture, &cell)) return;
  // Only the width of one cell is cut, and remainders are dropped: a cell 100 wide in 3 columns
  // gives tiles of 33 and leaves the last pixel column out.
  const int tw = cell / nx, th = picture.dib.height / ny;
  if (tw <= 0 || th <= 0) return;
  for (int c = 0; c < nx; ++c)
    for (int r = 0; r < ny; ++r) {
      Surface tile;
      if (!surface_create(tile, tw, th, 24)) return;
      surface_copy(tile, 0, 0, tw, th, picture, c * tw, r * th);
      // Column comes before row in the name: column 2, row 0 of a.bmp goes to _a.bmp20.bmp.
      write_tool_picture(tile, format_message("_%s%d%d.bmp", file.c_str(), c, r), "bmpcut");
    }
}

void cmd_chainbmp() {
  const std::string file = read_string_operand();
  Surface picture;
  if (!load_tool_picture(file, picture)) return;
  Surface old;
  // A missing or unloadable out.bmp starts a new chain holding just this picture; later calls
  // append to its right.
  if (!platform::file_exists("out.bmp") || !load_tool_picture("out.bmp", old)) {
    write_tool_picture(picture, "out.bmp", "chainbmp");
    return;
  }
  Surface joined;
  // Added in 64 bits, so the cap is tested on the true width before it is narrowed to int.
  const long long width = static_cast<long long>(old.dib.width) + picture.dib.width;
  if (!within_picture_cap(width, old.dib.height, 24) ||
      !surface_create(joined, static_cast<int>(width), old.dib.height, 24))
    return;
  surface_copy(joined, 0, 0, old.dib.width, old.dib.height, old, 0, 0);
  // The height stays that of out.bmp: joining 30×80 to 100×50 gives 130×50, and the lower 30 rows
  // of the new picture are left out.
  surface_copy(joined, old.dib.width, 0, picture.dib.width, old.dib.height, picture, 0, 0);
  write_tool_picture(joined, "out.bmp", "chainbmp");
}

}  // namespace

bool load_tool_picture(const std::string& image, Surface& out, int* cell) {
  Surface loaded;
  load_image(loaded, image);
  if (!loaded.has_picture()) return false;
  // Taken from the loaded surface and before the copy is made, so it is set even if the copy
  // fails. When nothing loads, the caller's value is untouched.
  if (cell) *cell = cell_width(loaded);
  if (!surface_create(out, loaded.dib.width, loaded.dib.height, 24)) return false;
  surface_copy(out, 0, 0, loaded.dib.width, loaded.dib.height, loaded, 0, 0);
  return true;
}

// Two pictures of different sizes are worked on where both have pixels.
bool make_colour_and_mask(const Surface& on_black, const Surface* on_white, bool trim,
                          Surface& out) {
  int w = on_black.dib.width, h = on_black.dib.height;
  if (on_white) {
    w = std::min(w, on_white->dib.width);
    h = std::min(h, on_white->dib.height);
  }
  if (w <= 0 || h <= 0) return false;
  const uint8_t white[3] = {255, 255, 255};
  // The mask covers the whole shared area first, because trimming needs all of it before the
  // output size is known.
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      mask[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(
          mask_value(at(on_black, x, y), on_white ? at(*on_white, x, y) : white));
  Box box = trim ? visible_box(mask, w, h) : Box{0, 0, w, h};
  const int bw = box.right - box.left, bh = box.bottom - box.top;
  // A fully transparent picture, when trimmed, has an empty box and gives false, so the callers
  // write no file.
  if (bw <= 0 || bh <= 0 || !surface_create(out, 2 * bw, bh, 24)) return false;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      std::copy_n(at(on_black, box.left + x, box.top + y), 3, at(out, x, y));
      // The mask value goes into all three channels, one half-width to the right: with bw = 10,
      // the colour in column 3 has its mask in column 13.
      std::fill_n(at(out, bw + x, y), 3, mask[static_cast<size_t>(box.top + y) * w + box.left + x]);
    }
  return true;
}

void register_picture_tool_commands() {
  register_commands({
      {"bw2a", cmd_bw2a},
      {"bw2a2", cmd_bw2a2},
      {"bw2a3", cmd_bw2a3},
      {"bmpcut", cmd_bmpcut},
      {"chainbmp", cmd_chainbmp},
  });
}

}  // namespace tavorin
