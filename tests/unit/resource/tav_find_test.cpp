// Looking names up across the archive set, and TAVGetFile.
#include <thread>

#include "game_folder.h"
#include "tavorin/plugin_archive.h"

namespace tavorin {

namespace {

class TavFind : public GameFolderTest {
 protected:
  // The data of `name` as the archives give it, or "(none)".
  std::string found(const std::string& name) {
    TavEntry entry;
    if (tav_find(name, entry) < 0) return "(none)";
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_tav_entry(entry, bytes));
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(TavFind, NamesAreComparedAsTheArchiveStoresThem) {
  write("arc.tav",
        write_tav_archive({stored("bg\\title.bmp", "T"), lzss("se\\a.wav", "wave data")}, 0));
  EXPECT_EQ(found("BG/Title.BMP"), "T");
  EXPECT_EQ(found("bg\\title.bmp"), "T");
  EXPECT_EQ(found("se/A.WAV"), "wave data");
  EXPECT_EQ(found("title.bmp"), "(none)");
  EXPECT_EQ(found("bg\\title.bm"), "(none)");
}

TEST_F(TavFind, ArchiveOrder) {
  write("arc.tav", write_tav_archive({stored("a", "arc"), stored("shared", "first")}, 0));
  write("arc1.tav", write_tav_archive({stored("b", "arc1"), stored("shared", "second")}, 0));
  write("arc3.tav", write_tav_archive({stored("c", "arc3")}, 0));
  EXPECT_EQ(found("b"), "arc1");
  EXPECT_EQ(found("shared"), "first");  // the first archive that holds the name wins
  EXPECT_EQ(found("c"), "(none)");      // arc2.tav is missing, so arc3.tav is never read
}

TEST_F(TavFind, TheSecondFolderComesAfterTheFirst) {
  write("data/arc.tav", write_tav_archive({stored("a", "data")}, 0));
  write("more/arc.tav", write_tav_archive({stored("a", "more"), stored("b", "more b")}, 0));
  write("Extra/ARC.TAV", write_tav_archive({stored("c", "extra")}, 0));
  resource_settings.ArchiveFolder = "data";
  resource_settings.ArchiveFolder2 = "more\\";
  EXPECT_EQ(found("a"), "data");
  EXPECT_EQ(found("b"), "more b");
  // Folder and file names are found without regard to case.
  resource_settings.ArchiveFolder = "nowhere";
  resource_settings.ArchiveFolder2 = "extra";
  EXPECT_EQ(found("c"), "extra");
}

TEST_F(TavFind, LeadBytesAreSkippedAndLeftOutOfPositions) {
  struct Case {
    int tv2, tv3, lead;
  } cases[] = {{1, 0, 1}, {0, 1, 2}, {1, 1, 3}};
  for (const auto& c : cases) {
    write("arc.tav", write_tav_archive({stored("x", "lead"), lzss("y", "yyyyyyyyyy")}, c.lead));
    resource_settings.tv2_mode = c.tv2;
    resource_settings.tv3_mode = c.tv3;
    recheck_after_rewrite();
    TavEntry entry;
    // The header is 6 bytes, the record of "x" 15: its data starts at 21 + 13 + 2.
    EXPECT_EQ(tav_find("x", entry), 36) << c.lead;
    EXPECT_EQ(entry.lead_bytes, c.lead);
    EXPECT_EQ(found("x"), "lead");
    EXPECT_EQ(found("y"), "yyyyyyyyyy");
  }
}

// Each entry's data is the first byte of its own name, so that the data of a record
// stays inside an archive cut anywhere after that record.
Bytes archive_of_own_names(const std::vector<std::string>& names) {
  Bytes out;
  auto put = [&](uint64_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
      out.push_back(uint8_t(value >> shift));
  };
  put(names.size(), 2);
  put(0, 4);  // data_start: the data area begins with the header
  for (const auto& name : names) {
    uint64_t name_at = out.size();
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    put(TAV_STORED, 1);
    put(name_at, 4);
    put(1, 4);
    put(1, 4);
  }
  return out;
}

Bytes first_bytes(const Bytes& bytes, size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + ptrdiff_t(count));
}

// The directory is read in order: the records before a cut are found, even when their
// data went with the cut (reading it gives what is left); reaching the cut ends the
// whole lookup, later archives included.
TEST_F(TavFind, EmptyShortAndMalformedDirectories) {
  Bytes packed = write_tav_archive({stored("aa", "A"), stored("bb", "B"), stored("cc", "C")}, 0);
  Bytes own = archive_of_own_names({"aa", "bb", "cc"});
  const size_t record = 3 + 13, cc_at = 6 + 2 * record;
  Bytes bb_beyond = own;
  bb_beyond[6 + record + 3 + 1] = 0xFF;  // the offset of "bb" now lies beyond the file
  write("arc1.tav", write_tav_archive({stored("cc", "later"), stored("dd", "later")}, 0));
  struct Case {
    const char* what;
    Bytes arc;
    std::string aa, bb, cc, dd;  // what each name finds
  } cases[] = {
      {"no entries: passed over", write_tav_archive({}, 0), "(none)", "(none)", "later", "later"},
      {"header cut short: passed over", Bytes{0, 1, 0}, "(none)", "(none)", "later", "later"},
      // The data of "aa" lies after the directory, and is gone with the cut.
      {"cut inside the record of bb", first_bytes(packed, 6 + record + 5), "", "(none)", "(none)",
       "(none)"},
      {"the last data byte cut", first_bytes(packed, packed.size() - 1), "A", "B", "", "later"},
      {"whole, data inside the directory", own, "a", "b", "c", "later"},
      {"cut inside the name of cc", first_bytes(own, cc_at + 1), "a", "b", "(none)", "(none)"},
      {"cut after the name of cc", first_bytes(own, cc_at + 3), "a", "b", "(none)", "(none)"},
      {"cut inside the record of cc", first_bytes(own, cc_at + 3 + 7), "a", "b", "(none)",
       "(none)"},
      {"cut before the first record", first_bytes(own, 6), "(none)", "(none)", "(none)", "(none)"},
      {"bb's data beyond the file", bb_beyond, "a", "", "c", "later"},
  };
  for (const auto& c : cases) {
    write("arc.tav", c.arc);
    recheck_after_rewrite();
    EXPECT_EQ(found("aa"), c.aa) << c.what;
    EXPECT_EQ(found("bb"), c.bb) << c.what;
    EXPECT_EQ(found("cc"), c.cc) << c.what;
    EXPECT_EQ(found("dd"), c.dd) << c.what;
  }
}

TEST_F(TavFind, NamesLongerThan255BytesNeverMatch) {
  std::string longest(255, 'n'), too_long(256, 'n');
  write("arc.tav",
        write_tav_archive({stored(too_long, "long"), stored(longest, "255"), stored("z", "Z")}, 0));
  EXPECT_EQ(found(longest), "255");
  EXPECT_EQ(found(too_long), "(none)");
  EXPECT_EQ(found("z"), "Z");  // the records after a long name are read as usual
}

TEST_F(TavFind, AChangedArchiveIsReadAgain) {
  write("arc.tav", write_tav_archive({stored("a", "old")}, 0));
  EXPECT_EQ(found("a"), "old");
  write("arc.tav", write_tav_archive({stored("a", "new data"), stored("b", "B")}, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(found("a"), "new data");
  EXPECT_EQ(found("b"), "B");
}

TEST_F(TavFind, TavGetFile) {
  write("arc.tav", write_tav_archive({stored("bg\\a.bmp", "12345")}, 1));
  resource_settings.tv2_mode = 1;
  char path[256];
  int position = -1, size = -1;
  // Archive reading need not be switched on.
  ASSERT_EQ(TAVGetFile("BG/A.BMP", path, &position, &size), 1);
  EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(game_) / "arc.tav");
  EXPECT_EQ(position, 6 + 9 + 13);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(TAVGetFile("bg\\b.bmp", path, &position, &size), 0);
}

}  // namespace

}  // namespace tavorin
