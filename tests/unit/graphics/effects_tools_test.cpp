// The picture tools and the BMP writer: files read back byte for byte against files
// laid out here from the format, and names outside the game folder refused.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "effects_fixture.h"
#include "graphics/bmp_writer.h"

namespace tavorin {

namespace scene_test {
namespace {

namespace fs = std::filesystem;

void le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 255);
}

// A BMP as the writer lays it out: headers, palette, rows; biSizeImage, the resolution
// and (without a palette) biClrUsed are 0.
std::string expected_bmp(int w, int h, int bits, const std::string& palette,
                         const std::string& rows) {
  std::string f = "BM";
  le(f, 54 + palette.size() + rows.size(), 4);
  le(f, 0, 4);
  le(f, 54 + palette.size(), 4);
  for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) le(f, v, 4);
  le(f, 1, 2);
  le(f, bits, 2);
  for (uint32_t v : {0u, 0u, 0u, 0u, uint32_t(palette.size() / 4), 0u}) le(f, v, 4);
  return f + palette + rows;
}

// The rows of a 24-bit picture whose pixel (x, y from the top) is colour(x, y).
std::string rows24(int w, int h, const std::function<Colour(int, int)>& colour) {
  std::string rows;
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) le(rows, colour(x, y), 3);
    rows.append((4 - (3 * w) % 4) % 4, '\0');
  }
  return rows;
}

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PictureTools : public EffectsFixture {};

TEST_F(PictureTools, EightBitPicturesCarryTheirWholePalette) {
  Surface s;
  ASSERT_TRUE(surface_create(s, 3, 2, 8));
  for (int i = 0; i < 256; ++i) s.dib.palette[4 * i] = static_cast<uint8_t>(i);
  s.dib.pixels[0] = 7;
  ASSERT_TRUE(write_bmp(s.dib, "pal.bmp", "test"));
  std::string palette;
  for (int i = 0; i < 256; ++i) le(palette, i, 4);
  std::string rows = std::string("\x07\0\0\0", 4) + std::string(4, '\0');
  const std::string bytes = file_bytes(folder_ / "pal.bmp");
  EXPECT_EQ(bytes, expected_bmp(3, 2, 8, palette, rows));
  EXPECT_EQ(bytes.size(), 54u + 1024 + 8);
}

// On black a pixel shows its colour times its opacity, on white that plus the white that
// shows through: the mask is what white adds, 0 where both agree.
Colour on_black(int x, int y) {
  return x == 0 || y == 0 || x == 5 ? 0 : Colour(x * 30) << 16 | Colour(y * 20);
}
Colour on_white(int x, int y) {
  if (x == 0 || y == 0 || x == 5) return 0xFFFFFF;  // clear: the background alone
  return x == 2 ? on_black(x, y) : on_black(x, y) + 0x303030;
}
int mask_of(Colour b, Colour w) {
  if (b == w) return 0;
  int sum_b = int(b & 255) + int((b >> 8) & 255) + int(b >> 16);
  int sum_w = int(w & 255) + int((w >> 8) & 255) + int(w >> 16);
  return (sum_w - sum_b) / 3;
}

TEST_F(PictureTools, Bw2aMasksAndTrimsTheClearEdges) {
  picture("face_b.bmp", 6, 4, on_black);
  picture("face_w.bmp", 6, 4, on_white);
  run("bw2a \"face\"");
  // Column 0, row 0 and column 5 are clear throughout: 4 × 3 remain, from (1, 1).
  std::string rows = rows24(8, 3, [](int x, int y) {
    if (x < 4) return on_black(x + 1, y + 1);
    return Colour(mask_of(on_black(x - 3, y + 1), on_white(x - 3, y + 1))) * 0x010101;
  });
  EXPECT_EQ(file_bytes(folder_ / "face.bmp"), expected_bmp(8, 3, 24, "", rows));
}

TEST_F(PictureTools, Bw2a2TakesPureWhiteAndBw2a3WorksInFolders) {
  picture("p_b.bmp", 2, 1, [](int x, int) { return x ? 0x102030u : 0xFFFFFFu; });
  run("bw2a2 \"p\"");
  // White on black agrees with pure white (mask 0); the other pixel's mask is (765 − 96) / 3.
  std::string rows = rows24(4, 1, [](int x, int) -> Colour {
    return x == 0 ? 0xFFFFFF : x == 1 ? 0x102030 : x == 2 ? 0 : 223 * 0x010101;
  });
  EXPECT_EQ(file_bytes(folder_ / "p.bmp"), expected_bmp(4, 1, 24, "", rows));

  fs::create_directories(folder_ / "b");
  fs::create_directories(folder_ / "w");
  picture("b/q.bmp", 3, 2, [](int, int) { return 0u; });
  picture("w/q.bmp", 3, 2, [](int x, int) { return x == 1 ? 0u : 0xFFFFFFu; });
  run("bw2a3 \"q.bmp\"");
  std::string untrimmed =
      rows24(6, 2, [](int x, int) -> Colour { return x < 3 ? 0 : (x == 4 ? 0 : 255 * 0x010101); });
  EXPECT_EQ(file_bytes(folder_ / "out" / "q.bmp"), expected_bmp(6, 2, 24, "", untrimmed));
}

TEST_F(PictureTools, BmpcutWritesEveryTileByColumnAndRow) {
  auto colour = [](int x, int y) { return Colour(x) << 16 | Colour(y) << 8 | 0x11; };
  picture("big.bmp", 7, 5, colour);
  run("bmpcut \"big.bmp\",3,2");  // tiles of 2 × 2
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) {
      std::string name = "_big.bmp" + std::to_string(c) + std::to_string(r) + ".bmp";
      std::string rows = rows24(2, 2, [&](int x, int y) { return colour(2 * c + x, 2 * r + y); });
      EXPECT_EQ(file_bytes(folder_ / name), expected_bmp(2, 2, 24, "", rows)) << name;
    }
  run("bmpcut \"big.bmp\",0,2");  // nothing to cut
  EXPECT_FALSE(fs::exists(folder_ / "_big.bmp00.bmp.bmp"));
}

TEST_F(PictureTools, ChainbmpStartsAndThenWidensOutBmp) {
  picture("a.bmp", 2, 3, solid(0xAA0000));
  picture("b.bmp", 3, 4, [](int x, int y) { return Colour(x) << 8 | Colour(y); });
  run("chainbmp \"a.bmp\"");
  EXPECT_EQ(file_bytes(folder_ / "out.bmp"),
            expected_bmp(2, 3, 24, "", rows24(2, 3, solid(0xAA0000))));
  run("chainbmp \"b.bmp\"");  // the height of the old out.bmp
  std::string rows =
      rows24(5, 3, [](int x, int y) { return x < 2 ? 0xAA0000u : Colour(x - 2) << 8 | Colour(y); });
  EXPECT_EQ(file_bytes(folder_ / "out.bmp"), expected_bmp(5, 3, 24, "", rows));
}

TEST_F(PictureTools, GrptestCountsTheDifferencesOfNeighbours) {
  // Rows alike: red 0, 10, 30; green 5, 5, 5; blue 200, 100, 100.
  picture("g.bmp", 3, 2, [](int x, int) {
    return Colour(x == 0 ? 0 : x == 1 ? 10 : 30) << 16 | 5 << 8 | (x ? 100 : 200);
  });
  run("grptest \"g.bmp\"");
  const std::string expected =
      platform::utf8_to_sjis("\"g.bmp\" 解析結果\n") + "-100 = 2\n0 = 6\n10 = 2\n20 = 2\n";
  EXPECT_EQ(file_bytes(folder_ / "out.txt"), expected);
  EXPECT_EQ(window_at(2, 1), Colour(30) << 16 | 5 << 8 | 100);  // shown in the window
}

TEST_F(PictureTools, CreatedummyNamesItsFileInBlackOnWhite) {
  run("createdummy \"dummy.bmp\"", 1);
  const std::string bytes = file_bytes(folder_ / "dummy.bmp");
  ASSERT_EQ(bytes.size(), 54u + 640 * 480 * 3);
  auto at = [&](int x, int y) {
    const char* p = bytes.data() + 54 + (479 - y) * 1920 + 3 * x;
    return Colour(uint8_t(p[2])) << 16 | Colour(uint8_t(p[1])) << 8 | uint8_t(p[0]);
  };
  int black = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      Colour c = at(x, y);
      ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
      if (c == 0) {
        ++black;
        ASSERT_TRUE(y >= 180 && y < 280 && x < 50 * 9) << x << "," << y;  // nine characters
      }
    }
  EXPECT_GT(black, 500);
}

TEST_F(PictureTools, Font2bmpTablesEveryCodeAndSaysWhenItIsDone) {
  run("font2bmp \"ＭＳ ゴシック\",8,8");
  const std::string bytes = file_bytes(folder_ / "testfont.bmp");
  ASSERT_EQ(bytes.size(), 54u + 8 * 188 * 3 * 8 * 60);
  EXPECT_EQ(platform::window_title(), platform::sjis("終了"));
  // Lead byte 0x82 is line 1; trail 0xA0 (あ) column 0x60. Its cell has white in it,
  // the cell of 0x8140 (the full-width space) none.
  auto white_in = [&](int column, int line) {
    int n = 0;
    for (int y = 8 * line; y < 8 * line + 8; ++y)
      for (int x = 8 * column; x < 8 * column + 8; ++x)
        n += uint8_t(bytes[54 + (479 - y) * (8 * 188 * 3) + 3 * x]) == 255;
    return n;
  };
  EXPECT_GT(white_in(0x60, 1), 4);
  EXPECT_EQ(white_in(0, 0), 0);
}

// A GIF of w × h whose pixels are palette indexes: the LZW stream restarts after every
// pixel, so its codes stay three bits wide.
std::string tiny_gif(int w, int h, const std::vector<Colour>& palette,
                     const std::vector<int>& indexes) {
  std::string g = "GIF89a";
  le(g, w, 2);
  le(g, h, 2);
  g += '\x81';  // a global table of 4 entries
  g += '\0';
  g += '\0';
  for (int i = 0; i < 4; ++i) {
    Colour c = i < int(palette.size()) ? palette[i] : 0;
    g += char(c >> 16), g += char(c >> 8), g += char(c);
  }
  g += ',';
  le(g, 0, 2), le(g, 0, 2), le(g, w, 2), le(g, h, 2);
  g += '\0';
  g += '\x02';  // LZW minimum code size
  std::vector<int> codes;
  for (int i : indexes) codes.push_back(4), codes.push_back(i);
  codes.push_back(5);
  std::string data;
  uint32_t acc = 0;
  int bits = 0;
  for (int c : codes) {
    acc |= uint32_t(c) << bits;
    bits += 3;
    while (bits >= 8) data += char(acc & 255), acc >>= 8, bits -= 8;
  }
  if (bits) data += char(acc & 255);
  g += char(data.size());
  g += data;
  g += '\0';
  g += ';';
  return g;
}

TEST_F(PictureTools, ConvgifPutsTheFirstFrameIntoTheBackground) {
  std::ofstream(folder_ / "pic.gif", std::ios::binary)
      << tiny_gif(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {0, 1, 2, 3, 3, 0});
  fill(screen.BackgroundSurface, solid(0x123456));
  run("convgif \"pic.gif\"");
  const Surface& bg = screen.BackgroundSurface;
  EXPECT_EQ(pixel(bg, 0, 0), 0xFF0000u);
  EXPECT_EQ(pixel(bg, 1, 0), 0x00FF00u);
  EXPECT_EQ(pixel(bg, 2, 0), 0x0000FFu);
  EXPECT_EQ(pixel(bg, 0, 1), 0xFFFFFFu);
  EXPECT_EQ(pixel(bg, 2, 1), 0xFF0000u);
  EXPECT_EQ(pixel(bg, 3, 0), 0x123456u);
}

// Each window row takes the part of the column's rows y0 … H − 1 − y0 it covers.
TEST_F(PictureTools, PanoramatestBendsEachColumn) {
  use_screen(64, 48);
  start_clean();
  fill(screen.BackgroundSurface, [](int x, int y) { return Colour(y * 5) << 8 | Colour(x); });
  run("panoramatest");
  const int W = 64, H = 48;
  for (int x : {0, 10, 32, 63}) {
    const int y0 = std::abs(static_cast<int>(W * (1 - std::cos((x - W / 2) * 3.14 / W)) / 24));
    const long long n = H - 2 * y0;
    for (int j = 0; j < H; ++j) {
      long long sum = 0;
      for (long long k = 0; k < n; ++k) {
        long long overlap = std::min((j + 1) * n, (k + 1) * H) - std::max(j * n, k * H);
        if (overlap > 0) sum += overlap * (y0 + k) * 5;
      }
      ASSERT_EQ(window_at(x, j), Colour((sum + n / 2) / n) << 8 | Colour(x)) << x << "," << j;
    }
  }
}

TEST_F(PictureTools, NamesOutsideTheGameFolderAreRefusedAndTraced) {
  picture("ok.bmp", 2, 2, solid(0xFFFFFF));
  const fs::path outside =
      folder_.parent_path() / ("tavorin_outside_" + std::to_string(::getpid()));
  fs::create_directories(outside);
  std::string trace = (folder_ / "trace.jsonl").string(), error;
  platform::open_trace(trace, error);
  run("createdummy \"../" + outside.filename().string() + "/d.bmp\"", 1);
  run("createdummy \"" + (outside / "e.bmp").string() + "\"", 1);
  run("bmpcut \"ok.bmp\",1,1");  // "_ok.bmp00.bmp": inside
  platform::close_trace();
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(fs::exists(folder_ / "_ok.bmp00.bmp"));
  const std::string lines = file_bytes(trace);
  EXPECT_NE(lines.find("\"ev\":\"refused\",\"command\":\"createdummy\""), std::string::npos)
      << lines;
  fs::remove_all(outside);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin
