// load_image on plain files: decoders by extension, bad pictures, missing files and the
// settings that silence them, masks and filters.
#include "engine/variables.h"
#include "picture_files.h"

namespace tavorin {

// The fixture is used unchanged: a test writes its files into its own empty game folder and names
// them relative to it, starting from default picture settings.
class LoaderTest : public GameFolderTest {};

TEST_F(LoaderTest, TheSameStringDecodesOnceAndResetsTheCell) {
  // The string below asks for `bg\X.BMP`, so the load also has to match the other separator and
  // the other letter case.
  write("bg/x.bmp", solid_bmp(4, 2, {1, 2, 3}));
  Surface s;
  load_ok(s, ":a/2,100,0;bg\\X.BMP");
  ASSERT_TRUE(s.has_picture());
  EXPECT_EQ(s.trans_mode, TRANS_ALPHA);
  EXPECT_EQ(s.cell_count, 2);
  EXPECT_EQ(s.name, ":a/2,100,0;bg\\X.BMP");
  // The painted pixel is a marker: another decode would bring back {1, 2, 3}. The cell is moved
  // off 0 so that its reset can be seen.
  set_pixel(s, 0, 0, {9, 9, 9});
  s.cell = 1;
  load_ok(s, ":a/2,100,0;bg\\X.BMP");
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{9, 9, 9})) << "not decoded again";
  EXPECT_EQ(s.cell, 0);
}

TEST_F(LoaderTest, TheDefaultModeAppliesBeforeTheTagAndLoadsStartFromAReset) {
  write("x.bmp", solid_bmp(2, 2, {1, 2, 3}));
  Surface s;
  // Both values differ from the -1 and 0 expected after the load, so a field left over from before
  // would show.
  s.opacity = 99;
  s.premultiplied = 1;
  pictures.DefaultTransMode = TRANS_ALPHA;
  load_ok(s, "x.bmp");
  EXPECT_EQ(s.trans_mode, TRANS_ALPHA);
  EXPECT_EQ(s.opacity, -1);
  EXPECT_EQ(s.premultiplied, 0);
  // The string differs from the last one, so it is loaded afresh, and its tag wins over the alpha
  // default that is still set.
  load_ok(s, ":c;x.bmp");
  EXPECT_EQ(s.trans_mode, TRANS_COPY);
}

TEST_F(LoaderTest, BmpDepthsLoadAs24BitOrWithTheirPalette) {
  Surface s;
  // Blue holds the column and green the row, so flipped rows or swapped axes would show.
  write("a24.bmp", bmp24(3, 2, [](int x, int y) { return Bgr{x, y, 200}; }));
  load_ok(s, "a24.bmp");
  EXPECT_EQ(s.dib.bit_count, 24);
  EXPECT_EQ(pixel(s, 2, 1), (Bgr{2, 1, 200}));
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{0, 0, 200}));

  // 8-bit with 3 palette entries given: the rest of the palette stays black.
  BmpFields eight = bmp_fields(2, 1, 8);
  eight.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  // A row is padded to a multiple of 4 bytes: two indices and two zeros here. The length is passed
  // because the literal holds zero bytes, at which a plain C string would end.
  eight.rows = std::string("\x02\x01\0\0", 4);
  write("a8.bmp", bmp_bytes(eight));
  load_ok(s, "a8.bmp");
  EXPECT_EQ(s.dib.bit_count, 8);
  EXPECT_EQ(s.dib.palette_entries, 256);
  // A palette entry takes 4 bytes, so byte 8 is the blue of entry 2, the last one given, and byte
  // 12 the blue of entry 3, the first one not given.
  EXPECT_EQ(s.dib.palette[8], 7);
  EXPECT_EQ(s.dib.palette[12], 0);
  EXPECT_EQ(s.dib.pixels[0], 2);

  // 16-bit x1r5g5b5: red 31, green 16, blue 1 → 255, 132, 8.
  BmpFields sixteen = bmp_fields(1, 1, 16);
  // This makes 0x7E01, stored low byte first as 01 7E; two zeros pad the row to 4 bytes.
  const int v = 31 << 10 | 16 << 5 | 1;
  sixteen.rows = std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8), 0, 0};
  write("a16.bmp", bmp_bytes(sixteen));
  load_ok(s, "a16.bmp");
  EXPECT_EQ(s.dib.bit_count, 24);
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{8, 132, 255}));

  BmpFields thirty_two = bmp_fields(2, 1, 32);
  // Each pixel is blue, green, red and a fourth byte, which the 24-bit result drops.
  thirty_two.rows = std::string("\x0a\x0b\x0c\xff\x01\x02\x03\xff", 8);
  write("a32.bmp", bmp_bytes(thirty_two));
  load_ok(s, "a32.bmp");
  EXPECT_EQ(s.dib.bit_count, 24);
  EXPECT_EQ(pixel(s, 1, 0), (Bgr{1, 2, 3}));

  // A 24-bit picture that names palette entries has its pixels behind them.
  BmpFields listed = bmp_fields(1, 1, 24);
  // The two entries put 8 zero bytes before the row. Pixels read without skipping them would come
  // out black instead of {5, 6, 7}.
  listed.palette = {{0, 0, 0}, {0, 0, 0}};
  listed.rows = std::string("\x05\x06\x07\0", 4);
  write("listed.bmp", bmp_bytes(listed));
  load_ok(s, "listed.bmp");
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{5, 6, 7}));

  // Compressed pixels are not read: the picture stays black.
  BmpFields rle = bmp_fields(2, 2, 8);
  rle.compression = 1;
  rle.palette = {{9, 9, 9}};
  // Both stored rows begin with byte 2, so pixel 0 would be 2 if the bytes were copied as plain
  // indices.
  rle.rows = std::string("\x02\x01\x00\x00\x02\x01\x00\x01", 8);
  write("rle.bmp", bmp_bytes(rle));
  load_ok(s, "rle.bmp");
  EXPECT_EQ(s.dib.pixels[0], 0);
}

TEST_F(LoaderTest, BadBmpsEndWithTheLoadError) {
  // A row of four 24-bit pixels takes 12 bytes, so the file has 54 bytes of headers and 48 of
  // rows. Claiming a fifth row, or cutting one byte, leaves the rows too short.
  const std::string good = solid_bmp(4, 4, {1, 2, 3});
  // Changes one 32-bit field in a copy of `good`, or of `b` when one is given, so calls can be
  // nested to change two fields.
  auto with = [&](size_t at, uint32_t value, std::string b = "") {
    if (b.empty()) b = good;
    overwrite32(b, at, value);
    return b;
  };
  // The offsets are those of the BMP headers: 18 width, 22 height, 28 bit count, 30 compression,
  // 46 palette entries used. The bit count has only 16 bits, so writing 32 at 28 also puts 0 into
  // the low half of the compression. The case for the memory cap claims 16384 × 3 × 6000 =
  // 294,912,000 bytes of pixels.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"header cut short", good.substr(0, 40)},
      {"rows cut short", good.substr(0, good.size() - 1)},
      {"more rows claimed", with(22, 5)},
      {"width beyond the file", with(18, 100)},
      {"palette beyond the file", with(46, 0xFFFFFFFF)},
      {"negative height", with(22, static_cast<uint32_t>(-4))},
      {"zero width", with(18, 0)},
      {"absurd size", with(18, 100000)},
      {"beyond the memory cap", with(22, 6000, with(18, 16384))},
      {"compressed, rows claimed beyond the file", with(30, 1, with(22, 5461, with(18, 16384)))},
      {"bit count 2", with(28, 2)},
      {"bit count 0", with(28, 0)},
  };
  for (const auto& [what, bytes] : cases) {
    write("bad.bmp", bytes);
    // Every case uses the same string, and a surface that already carries a string as its name
    // does not load it again, so each case gets a new surface.
    Surface s;
    EXPECT_NE(load_error(s, "bad.bmp").find(kLoadFailed), std::string::npos) << what;
    EXPECT_FALSE(s.has_picture()) << what;
  }
}

TEST_F(LoaderTest, MissingFilesAndTheSettingsThatSilenceThem) {
  Surface s;
  EXPECT_NE(
      load_error(s, ":a;none.bmp").find(box("ロードエラー", "ファイルnone.bmpを開けません。")),
      std::string::npos);

  pictures.NoLoadError = 1;
  load_ok(s, "none.bmp");
  EXPECT_FALSE(s.has_picture());
  EXPECT_EQ(s.name, "none.bmp") << "the name stays, so the same string is not tried again";

  // The reset clears NoLoadError, so the dummy picture comes from MissingFileDummy alone.
  pictures = PictureSettings{};
  pictures.MissingFileDummy = 1;
  Surface dummy;
  load_ok(dummy, "none.bmp");
  ASSERT_TRUE(dummy.has_picture());
  EXPECT_EQ(dummy.dib.width, 2);
  EXPECT_EQ(dummy.dib.height, 2);
  EXPECT_EQ(pixel(dummy, 1, 1), (Bgr{0, 0, 0}));

  // An extension no decoder knows: the open error, or with noloaderror the load error.
  pictures = PictureSettings{};
  // The file exists, so the open error below comes from its extension and not from a missing file.
  write("x.tga", "data");
  EXPECT_NE(load_error(s, "x.tga").find(box("ロードエラー", "ファイルx.tgaを開けません。")),
            std::string::npos);
  pictures.NoLoadError = 1;
  // A new surface, so that a name left in `s` by the load above cannot turn this one into a
  // repeat.
  Surface other;
  EXPECT_NE(load_error(other, "x.tga").find(kLoadFailed), std::string::npos);
}

TEST_F(LoaderTest, JpegModeRetriesWithAJpgName) {
  write("x.jpg", solid_bmp(3, 3, {0, 0, 250}));  // a BMP under a jpg name loads as BMP
  pictures.JpegMode = 1;
  Surface s;
  load_ok(s, ":c;x.bmp");
  ASSERT_TRUE(s.has_picture());
  EXPECT_EQ(pixel(s, 2, 2), (Bgr{0, 0, 250}));
  // The surface keeps the rewritten string, tag included, and not the one it was asked for.
  EXPECT_EQ(s.name, ":c;x.jpg");

  // Lower-case letters only, and png becomes gng; the retry's failure names the new string.
  Surface t;
  // The expected names fit a swap of single letters, b to j, m to p and p to g: bmp becomes jpg
  // and png becomes gng. Capitals stay, and `ybmp` shows that no dot is needed.
  EXPECT_NE(load_error(t, "y.png").find(box("ロードエラー(JPEGMODE)", "y.gng")), std::string::npos);
  EXPECT_NE(load_error(t, "y.BMP").find(box("ロードエラー(JPEGMODE)", "y.BMP")), std::string::npos);
  EXPECT_NE(load_error(t, "ybmp").find(box("ロードエラー(JPEGMODE)", "yjpg")), std::string::npos);
  // A malformed tag is not silenced.
  EXPECT_NE(load_error(t, ":c x.bmp").find(box("タグエラー", "タグの指定がおかしいです。")),
            std::string::npos);
}

TEST_F(LoaderTest, TagErrorsReachTheErrorBox) {
  Surface s;
  // No picture file is written here, yet the boxes are about the tag and not about opening a file:
  // the string is parsed before a file is looked for. Each kind of parse error has its own title
  // or message.
  const std::pair<const char*, std::string> cases[] = {
      {":a/3,100", box("タグエラー", "タグの指定がおかしいです。")},
      {"<RG100,0,0>:c;x.bmp", box("タグエラー", "タグの指定がおかしいです。")},
      {":s;Start", box("エラー", "画像タグ:sの次は色指定#rrggbbです。")},
      {":#00zz00;x.bmp",
       box("構文エラー",
           "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。")},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_NE(load_error(s, text).find(expected), std::string::npos) << text;
}

TEST_F(LoaderTest, LayerPlaceholdersLoadNothing) {
  Surface s;
  // There is no file behind this string, and still no error box: the surface becomes 1 × 1 and
  // keeps the string as its name.
  load_ok(s, "*3");
  EXPECT_EQ(s.name, "*3");
  EXPECT_EQ(s.dib.width, 1);
  EXPECT_EQ(s.dib.height, 1);
  EXPECT_EQ(s.trans_mode, TRANS_LEFT_TOP);
}

TEST_F(LoaderTest, MaskTagsJoinPictureAndMask) {
  write("c.bmp", bmp24(2, 2, [](int x, int y) { return Bgr{10 * x, 10 * y, 77}; }));
  write("m.bmp", solid_bmp(1, 1, {200, 201, 202}));  // smaller than the picture
  Surface s;
  // The picture goes into columns 0 and 1 and the mask into columns 2 and 3, so the width doubles
  // to 4. The parser gives this tag TRANS_COPY; the loader turns it into TRANS_ALPHA once the two
  // are joined.
  load_ok(s, ":mm.bmp;c.bmp");
  ASSERT_TRUE(s.has_picture());
  EXPECT_EQ(s.trans_mode, TRANS_ALPHA);
  EXPECT_EQ(s.dib.width, 4);
  EXPECT_EQ(s.name, "") << "a joined picture is loaded again next time";
  EXPECT_EQ(pixel(s, 1, 1), (Bgr{10, 10, 77}));
  EXPECT_EQ(pixel(s, 2, 0), (Bgr{200, 201, 202}));
  EXPECT_EQ(pixel(s, 3, 1), (Bgr{0, 0, 0})) << "outside the mask picture";

  // The parser accepts a cell part behind a mask name, so the refusal of two cells comes from the
  // loader.
  Surface cells;
  EXPECT_NE(load_error(cells, ":mm.bmp/2,10,0;c.bmp")
                .find(box("エラー",
                          "画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。")),
            std::string::npos);
}

TEST_F(LoaderTest, FiltersScaleTheFirstCell) {
  write("x.bmp", solid_bmp(4, 1, {100, 200, 255}));
  Surface s;
  // The division rounds down: 100, 200 and 255 become 78, 156 and 200.
  load_ok(s, "<B200>:c;x.bmp");
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{100 * 200 / 255, 200 * 200 / 255, 255 * 200 / 255}));

  // The string gives red, green, blue, while Bgr starts with blue: blue drops to 0, green becomes
  // 100 and red stays 255. Two cells in 4 columns make the first cell columns 0 and 1. Each new
  // string decodes the file again, so the filters do not add up.
  load_ok(s, "<RGB255,128,0>:c/2,0,3;x.bmp");
  EXPECT_EQ(pixel(s, 1, 0), (Bgr{0, 200 * 128 / 255, 255}));
  EXPECT_EQ(pixel(s, 2, 0), (Bgr{100, 200, 255})) << "the second cell is left";

  // 100 × 300 / 255 gives 117 and 200 × 300 / 255 gives 235, while 255 would reach 300 and is
  // capped. In an alpha picture columns 2 and 3 are the mask.
  load_ok(s, "<B300>:a;x.bmp");
  EXPECT_EQ(pixel(s, 1, 0), (Bgr{117, 235, 255})) << "capped at 255";
  EXPECT_EQ(pixel(s, 2, 0), (Bgr{100, 200, 255})) << "the mask half is left";

  BmpFields eight = bmp_fields(1, 1, 8);
  eight.palette = {{50, 50, 50}};
  eight.rows = std::string(4, '\0');
  write("p.bmp", bmp_bytes(eight));
  Surface p;
  // Scaled by 10 / 255, the 50 would have become 1.
  load_ok(p, "<B10>p.bmp");
  EXPECT_EQ(p.dib.palette[0], 50) << "brightness passes 8-bit pictures by";
  Surface q;
  EXPECT_NE(load_error(q, "<RGB1,1,1>p.bmp")
                .find(box("エラー", "フルカラー画像以外ではフィルタはかけられません")),
            std::string::npos);
}

TEST_F(LoaderTest, TextSpritesAreAlphaPicturesOfOneCellPerColour) {
  // The second string takes its text from string variable 12, so the variable must be set before
  // the load.
  store_str_var(12, "Go");
  for (const char* text : {":s/24,24,2;#ffffff#ffff00Start", ":s#ff0000#00ff00$12"}) {
    Surface s;
    // Cell 4 lies outside the two cells the sprites have, so the load must set it back to 0.
    s.cell = 4;
    load_ok(s, text);
    ASSERT_TRUE(s.has_picture()) << text;
    EXPECT_EQ(s.premultiplied, 1);
    EXPECT_EQ(s.trans_mode, TRANS_ALPHA);
    EXPECT_EQ(s.cell_count, 2);
    EXPECT_EQ(s.cell, 0);
    EXPECT_EQ(s.cell_time, 0xFFFFFF);
    EXPECT_EQ(s.anim_mode, 3);
    EXPECT_EQ(s.name, text);
  }
}

}  // namespace tavorin
