// Picture plug-ins: the sample PNG plug-in through `spi`, GetPicture's layout, and
// plug-ins that fail or are missing.
#include <png.h>

#include "picture_files.h"

namespace tavorin {

namespace {

// Red comes first here, as in a PNG row, while Bgr starts with blue; the expected colours below
// are therefore reversed.
struct Rgba {
  int r, g, b, a;
};

// Builds a PNG through a temporary file and returns its bytes. `pixels` must hold w × h entries,
// row by row from the top; without `alpha` their `a` is ignored.
std::string png_file(int w, int h, bool alpha, const std::vector<Rgba>& pixels) {
  const std::string path = std::filesystem::temp_directory_path() / "tavorin-picture-test.png";
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<png_byte> row(channels * w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba& p = pixels[y * w + x];
      const int v[4] = {p.r, p.g, p.b, p.a};
      for (int k = 0; k < channels; ++k) row[channels * x + k] = static_cast<png_byte>(v[k]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so it must come before the file is read back.
  std::fclose(f);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace

class PluginTest : public GameFolderTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: it empties the game folder and resets `pictures`, which would
    // undo the copy and the plug-in list below.
    GameFolderTest::SetUp();
    std::filesystem::create_directories(folder_ / "plugins");
    std::filesystem::copy_file(
        std::filesystem::path(TAVORIN_BINARY_DIR) / "plugins/pngpict/pngpict.so",
        folder_ / "plugins/pngpict.so");
    // An entry is a library path, `|` and the extension it serves. The list says pngpict.dll while
    // the file copied above is pngpict.so. No library is copied for other.dll.
    pictures.SpiPlugins = {"plugins\\other.dll|gif", "plugins\\pngpict.dll|png"};
  }
};

TEST_F(PluginTest, AlphaBecomesColourAndMaskSideBySide) {
  write("pic/x.png",
        png_file(2, 2, true, {{255, 0, 0, 255}, {0, 0, 255, 64}, {1, 2, 3, 0}, {9, 8, 7, 128}}));
  Surface s;
  load_ok(s, ":a;pic\\x.png");
  ASSERT_TRUE(s.has_picture());
  EXPECT_EQ(s.dib.width, 4);
  EXPECT_EQ(s.dib.height, 2);
  EXPECT_EQ(cell_width(s), 2);
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(pixel(s, 1, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(pixel(s, 2, 0)[0], 0);
  // The mask is 255 minus the PNG's alpha, so alpha 64 is stored as 191, opaque as 0 and fully
  // transparent as 255.
  EXPECT_EQ(pixel(s, 3, 0)[0], 255 - 64);
  EXPECT_EQ(pixel(s, 2, 1)[0], 255);
  EXPECT_EQ(pixel(s, 1, 1), (Bgr{7, 8, 9}));

  // Drawn as an alpha picture, the PNG's alpha blends by the compositor's rule.
  const Bgr d = {40, 80, 120};
  Surface dst = filled(2, 2, d);
  draw_surface(s, dst, nullptr, 0, 0);
  const int m = 255 - 64;
  // With m = 191 blue is T(255, 64) + T(191, 40) = 64 + 29 = 93, and red is 0 + T(191, 120) = 89.
  EXPECT_EQ(pixel(dst, 1, 0)[0], T(255, 255 - m) + T(m, d[0]));
  EXPECT_EQ(pixel(dst, 1, 0)[2], T(0, 255 - m) + T(m, d[2]));
  EXPECT_EQ(pixel(dst, 0, 1), d) << "alpha 0 leaves the destination";
}

TEST_F(PluginTest, OpaquePicturesKeepTheirWidth) {
  // Without an alpha channel no mask half is added, so the width stays 3.
  write("y.png", png_file(3, 1, false, {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}}));
  Surface s;
  load_ok(s, ":c;y.png");
  EXPECT_EQ(s.dib.width, 3);
  EXPECT_EQ(pixel(s, 2, 0), (Bgr{90, 80, 70}));
}

TEST_F(PluginTest, FailingOrMissingPluginsGiveTheLoadError) {
  // The PNG signature is intact and only what follows is broken, so the plug-in is there but
  // cannot decode the file.
  write("bad.png", "\x89PNG\r\n\x1a\n garbage");
  Surface s;
  EXPECT_NE(load_error(s, "bad.png").find(kLoadFailed), std::string::npos);
  // The extension is listed, so the result is the load error and not the open error an unknown
  // extension gives.
  write("z.gif", "GIF89a");
  Surface t;
  EXPECT_NE(load_error(t, "z.gif").find(kLoadFailed), std::string::npos)
      << "plug-in library absent";
}

}  // namespace tavorin
