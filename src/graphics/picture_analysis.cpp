// The picture tools that look at pictures: grptest (a histogram of the differences
// between neighbouring pixels), panoramatest (the scene bent as on a cylinder) and
// convgif (a picture through the system picture loader into the background).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "graphics/image_decoders.h"
#include "graphics/parts.h"
#include "graphics/picture_tools.h"
#include "graphics/scene.h"
#include "graphics/window_drawing.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/game_files.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

// The top-left 640 × 480 at most: a smaller picture is read only as far as it goes.
constexpr int kTestWidth = 640, kTestHeight = 480;

void cmd_grptest() {
  const std::string file = read_string_operand();
  Surface picture;
  if (!load_tool_picture(file, picture)) return;
  const int w = std::min(kTestWidth, picture.dib.width),
            h = std::min(kTestHeight, picture.dib.height);
  platform::PixelView win = platform::window_surface();
  for (int y = 0; y < std::min(h, win.height); ++y)
    std::copy_n(picture.view().row(y), 3 * std::min(w, win.width), win.row(y));
  platform::present_window(nullptr);
  std::vector<long long> counts(511, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = picture.view().row(y);
    for (int x = 1; x < w; ++x)
      for (int c = 0; c < 3; ++c) ++counts[255 + row[3 * x + c] - row[3 * (x - 1) + c]];
  }
  std::string text = format_message(platform::sjis("\"%s\" 解析結果\n").c_str(), file.c_str());
  for (int d = -255; d <= 255; ++d)
    if (counts[255 + d] != 0) text += format_message("%d = %lld\n", d, counts[255 + d]);
  if (may_change_game_file("grptest", "out.txt"))
    platform::write_file_atomic(platform::path_for_writing("out.txt"), text);
}

// One column of `source` from row y0 to row h − 1 − y0 averaged over the whole height of
// the window: each window row takes the area it covers of those rows.
void stretch_column(const platform::PixelView& source, int x, int y0,
                    const platform::PixelView& win) {
  const int h = std::min(source.height, win.height);
  const long long n = h - 2LL * y0;
  if (n <= 0 || x >= win.width) return;
  for (int j = 0; j < h; ++j) {
    // Window row j covers [j·n, (j+1)·n) and source row k [k·h, (k+1)·h), in 1/h units.
    const long long from = j * n, to = from + n;
    long long sum[3] = {0, 0, 0};
    for (long long k = from / h; k * h < to; ++k) {
      const long long overlap = std::min(to, (k + 1) * h) - std::max(from, k * h);
      const uint8_t* p = source.row(static_cast<int>(y0 + k)) + 3 * x;
      for (int c = 0; c < 3; ++c) sum[c] += overlap * p[c];
    }
    uint8_t* out = win.row(j) + 3 * x;
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
  }
}

void cmd_panoramatest() {
  compose_scene(nullptr);
  Surface& s = screen.SceneSurface;
  platform::PixelView win = platform::window_surface();
  if (!s.has_picture() || !win.bits) return;
  const int w = s.dib.width;
  for (int x = 0; x < w; ++x) {
    const int y0 = std::abs(static_cast<int>(w * (1 - std::cos((x - w / 2) * 3.14 / w)) / 24));
    stretch_column(s.view(), x, y0, win);
  }
  platform::present_window(nullptr);
}

void cmd_convgif() {
  const std::string file = read_string_operand();
  std::string path, bytes;
  if (!expand_resource(file, path) || !platform::read_whole_file(path, bytes)) return;
  Surface picture;
  if (!read_jpeg(bytes, picture)) return;
  surface_copy(screen.BackgroundSurface, 0, 0, picture.dib.width, picture.dib.height, picture, 0,
               0);
}

}  // namespace

void register_picture_analysis_commands() {
  register_commands({
      {"grptest", cmd_grptest},
      {"panoramatest", cmd_panoramatest},
      {"convgif", cmd_convgif},
  });
}

}  // namespace tavorin
