// JPEG pictures and the archive paths of the loader: stored, SPB and LZSS entries, and
// entries expanded to temporary files.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "picture_files.h"
#include "platform/display.h"
#include "resource/pack/encoders.h"

namespace tavorin {

namespace {

// A JPEG of w × h whose top half is red and bottom half blue (quality 100), or in grey
// levels 200 over 40; baseline, or progressive (in several scans).
std::string jpeg_bytes(int w, int h, bool grey = false, bool progressive = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With out null and size 0 the library allocates the buffer itself and enlarges it as needed.
  // Both variables hold the final buffer and length only after jpeg_finish_compress, and the
  // memory then belongs to this function.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults are chosen from in_color_space, so that is set first. Quality and progression
  // change what the defaults wrote, so they must follow, and all of it has to precede
  // jpeg_start_compress.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // Sized for three channels even in grey, where the library reads just the first w bytes of each
  // row.
  std::vector<unsigned char> row(3 * w);
  while (info.next_scanline < info.image_height) {
    const bool top = info.next_scanline < static_cast<unsigned>(h / 2);
    if (grey) std::fill(row.begin(), row.end(), top ? 200 : 40);
    for (int x = 0; x < w && !grey; ++x) {
      row[3 * x] = top ? 255 : 0;
      row[3 * x + 1] = 0;
      row[3 * x + 2] = top ? 0 : 255;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied out before the free: jpeg_destroy_compress does not release a buffer made by
  // jpeg_mem_dest.
  std::string bytes(reinterpret_cast<char*>(out), size);
  free(out);
  return bytes;
}

// Samples the second row and the last but one, away from the colour edge at half height, where the
// lossy coding mixes red and blue. With h = 8 these are rows 1 and 6, the edge lying between rows
// 3 and 4. Index 2 is red and 0 is blue, so a picture loaded upside down fails; the limits 240 and
// 15 allow for rounding in the codec.
void expect_red_over_blue(const Surface& s, int w, int h) {
  ASSERT_TRUE(s.has_picture());
  EXPECT_EQ(s.dib.width, w);
  EXPECT_EQ(s.dib.height, h);
  EXPECT_EQ(s.dib.bit_count, 24);
  const Bgr top = pixel(s, 1, 1), bottom = pixel(s, 1, h - 2);
  EXPECT_GT(top[2], 240);
  EXPECT_LT(top[0], 15);
  EXPECT_GT(bottom[0], 240);
  EXPECT_LT(bottom[2], 15);
}

Bytes as_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

const std::string kJpegError = box("エラー", "JPEGがロード出来ません。OLEが使えません");

}  // namespace

class JpegTest : public GameFolderTest {};

TEST_F(JpegTest, JpegFilesLoadUpright) {
  write("x.jpg", jpeg_bytes(16, 8));
  // The name on disk and the name asked for differ in case, and the load must still succeed.
  write("y.JPEG", jpeg_bytes(16, 8));
  Surface s;
  load_ok(s, "x.jpg");
  expect_red_over_blue(s, 16, 8);
  Surface t;
  load_ok(t, "y.jpeg");
  expect_red_over_blue(t, 16, 8);

  write("g.jpg", jpeg_bytes(8, 8, true));
  Surface g;
  load_ok(g, "g.jpg");
  ASSERT_EQ(g.dib.bit_count, 24);
  // A grey file also becomes 24-bit, so all three channels must carry the level: near 200 in row 0
  // and near 40 in row 7.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(pixel(g, 3, 0)[k], 200, 3);
    EXPECT_NEAR(pixel(g, 3, 7)[k], 40, 3);
  }
}

TEST_F(JpegTest, CorruptJpegsEndWithTheJpegError) {
  const std::string good = jpeg_bytes(16, 16);
  std::string scrambled = good;
  // The first 20 bytes, which are the start marker and the JFIF segment, stay intact, so the data
  // still begins like a JPEG and the damage lies further in.
  for (size_t i = 20; i < scrambled.size(); i += 7)
    scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a picture", "hello, world"},
      {"cut after the header", good.substr(0, good.size() / 3)},
      {"scrambled", scrambled},
  };
  for (const auto& [what, bytes] : cases) {
    write("bad.jpg", bytes);
    Surface s;
    EXPECT_NE(load_error(s, "bad.jpg").find(kJpegError), std::string::npos) << what;
  }
}

TEST_F(JpegTest, ThePictureIsMadeOnlyOnceDecodingHasStarted) {
  const std::string progressive = jpeg_bytes(64, 64, false, true);
  int made = 0;
  Surface s;
  // The count runs on over all three decodes below, so a final value of 1 shows that neither
  // failing call asked for a picture.
  auto room = [&](int width, int height) {
    ++made;
    surface_create(s, width, height, 24);
    return s.view();
  };
  auto any_size = [](int, int) { return true; };
  EXPECT_TRUE(platform::decode_jpeg(progressive, any_size, room));
  EXPECT_EQ(made, 1);
  // A picture of several scans is read whole when decoding starts: cut short, it fails
  // before a picture is made; and a size refused by the first question makes none.
  EXPECT_FALSE(
      platform::decode_jpeg(progressive.substr(0, progressive.size() / 2), any_size, room));
  EXPECT_FALSE(platform::decode_jpeg(
      progressive, [](int, int) { return false; }, room));
  EXPECT_EQ(made, 1);
}

// Packs one 5 × 3 picture into arc.tav in several encodings, next to a JPEG, so that the result of
// each decoding path can be compared with the same picture_.
class ArchiveTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    resource_settings.archive_mode = 1;
    std::string picture_file = solid_bmp(5, 3, {0, 0, 0});
    picture_ = Surface{};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Every pixel gets its own colour, so swapped rows, columns or channels show up: (4, 2) is
        // {160, 180, 251}.
        const Bgr c = {x * 40, y * 90, 255 - x};
        // The pixels follow 54 header bytes, bottom row first, in rows of 15 bytes padded to 16.
        // Pixel (2, 0) therefore starts at 54 + 32 + 6 = 92.
        for (int k = 0; k < 3; ++k)
          picture_file[54 + 16 * (2 - y) + 3 * x + k] = static_cast<char>(c[k]);
      }
    }
    bmp_ = picture_file;
    ASSERT_TRUE(surface_create(picture_, 5, 3, 24));
    picture_.dib.pixels.assign(bmp_.begin() + 54, bmp_.end());

    std::vector<PackedEntry> entries;
    // The second field is the packing method (0 stored, 1 SPB, 2 LZSS) and the last is the
    // unpacked size. For SPB that is the size of the pixels alone; for LZSS it is the whole BMP
    // file, header included.
    entries.push_back({"bg\\stored.bmp", 0, as_bytes(bmp_), static_cast<uint32_t>(bmp_.size())});
    const Bytes spb = spb_encode(5, 3, picture_.dib.pixels.data(), picture_.dib.stride);
    entries.push_back({"bg\\coded.bmp", 1, spb, static_cast<uint32_t>(picture_.dib.image_size)});
    entries.push_back({"bg\\packed.bmp", 2,
                       lzss_encode(reinterpret_cast<const uint8_t*>(bmp_.data()), bmp_.size()),
                       static_cast<uint32_t>(bmp_.size())});
    const std::string jpeg = jpeg_bytes(16, 8);
    entries.push_back({"ev\\a.jpg", 0, as_bytes(jpeg), static_cast<uint32_t>(jpeg.size())});
    // Stored by method 0 although its bytes are SPB data: here the extension, not the method, has
    // to lead to the SPB decoder.
    entries.push_back({"pic\\p.spb", 0, spb, static_cast<uint32_t>(spb.size())});
    write("arc.tav", write_tav_archive(entries, 0));
  }

  void expect_picture(const Surface& s) {
    ASSERT_TRUE(s.has_picture());
    EXPECT_EQ(s.dib.width, 5);
    EXPECT_EQ(s.dib.height, 3);
    // Compares the whole buffers, so the padding byte at the end of each row has to match too.
    EXPECT_EQ(s.dib.pixels, picture_.dib.pixels);
  }

  std::string bmp_;
  Surface picture_;
};

TEST_F(ArchiveTest, BmpEntriesDecodeByTheirMethod) {
  Surface spb, lzss, stored;
  // Entry names match regardless of case and of the kind of slash.
  load_ok(spb, "BG/Coded.BMP");
  expect_picture(spb);
  // The ":a;" prefix selects alpha mode and is not part of the entry name.
  load_ok(lzss, ":a;bg\\packed.bmp");
  expect_picture(lzss);
  EXPECT_EQ(lzss.trans_mode, TRANS_ALPHA);
  // Method 0 is an error for a .bmp entry, while the .jpg entry stored the same way does load.
  EXPECT_NE(load_error(stored, "bg\\stored.bmp").find(box("エラー", "BMPが圧縮されていません")),
            std::string::npos);
}

TEST_F(ArchiveTest, APlainFileWinsOverTheArchive) {
  // The archive entry of this name can only end in an error, so a successful load already shows
  // that the file on disk was used.
  write("bg/stored.bmp", solid_bmp(2, 2, {4, 5, 6}));
  Surface s;
  load_ok(s, "bg\\stored.bmp");
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{4, 5, 6}));
}

TEST_F(ArchiveTest, JpegEntriesAndExpandedEntries) {
  Surface jpeg;
  load_ok(jpeg, "ev\\a.jpg");
  expect_red_over_blue(jpeg, 16, 8);

  // Other extensions are expanded to a temporary file, decoded, and the file removed.
  Surface spb;
  load_ok(spb, "pic\\p.spb");
  expect_picture(spb);
  EXPECT_TRUE(std::filesystem::is_empty(platform::temp_folder()));
}

TEST_F(ArchiveTest, APictureBeyondThePictureBudgetIsThatPicturesLoadError) {
  write("x.bmp", bmp_);
  write("x.jpg", jpeg_bytes(16, 8));
  // The sizes are those of the decoded pixels: 16 × 3 = 48 bytes for the BMP and 48 × 8 = 384 for
  // the JPEG. Files on disk and archive entries are both covered.
  const struct {
    const char* image;
    uint64_t bytes;  // of the picture
    const std::string& error;
  } cases[] = {
      {"x.bmp", 48, kLoadFailed},          {"bg\\coded.bmp", 48, kLoadFailed},
      {"bg\\packed.bmp", 48, kLoadFailed}, {"x.jpg", 384, kJpegError},
      {"ev\\a.jpg", 384, kJpegError},
  };
  for (const auto& c : cases) {
    Surface refused, loaded;
    {
      // One byte too few must refuse the picture, and the exact size below must admit it. The
      // inner block ends this budget before the next one is set.
      BudgetLeaving others(c.bytes - 1);
      EXPECT_NE(load_error(refused, c.image).find(c.error), std::string::npos) << c.image;
      EXPECT_FALSE(refused.has_picture()) << c.image;
    }
    BudgetLeaving others(c.bytes);
    load_ok(loaded, c.image);
    EXPECT_TRUE(loaded.has_picture()) << c.image;
  }
}

TEST_F(ArchiveTest, MissingEntriesInEachBranch) {
  const std::string not_found = box("エラー", "TAVアーカイブからファイルno.bmpがみつかりません");
  Surface s;
  EXPECT_NE(load_error(s, "no.bmp").find(not_found), std::string::npos);
  EXPECT_NE(load_error(s, "no.jpg")
                .find(box("エラー", "TAVアーカイブからファイルno.jpgがみつかりません")),
            std::string::npos);
  EXPECT_NE(load_error(s, "no.png").find(box("ロードエラー", "ファイルno.pngを開けません。")),
            std::string::npos);

  // noloaderror alone still ends a picture missing from the archives with the load error.
  pictures.NoLoadError = 1;
  EXPECT_NE(load_error(s, "no.bmp").find(kLoadFailed), std::string::npos);
  // For an extension other than bmp or jpg the same switch makes the load succeed with an empty
  // surface.
  Surface t;
  load_ok(t, "no.png");
  EXPECT_FALSE(t.has_picture());

  // The bmp branch puts the dummy before the silent case, the jpg branch after it.
  pictures.MissingFileDummy = 1;
  Surface dummy;
  // NoLoadError is still 1 here, so both switches are on; the width of 2 identifies the dummy.
  load_ok(dummy, "no.bmp");
  EXPECT_EQ(dummy.dib.width, 2);
  Surface silent;
  EXPECT_NE(load_error(silent, "no.jpg").find(kLoadFailed), std::string::npos);
}

}  // namespace tavorin
