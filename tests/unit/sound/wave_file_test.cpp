// The wave file reader: the chunk search over hand-built RIFF files, and whole files
// decoded into the mixer's format.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "scratch_folder.h"
#include "sound/wave_file.h"
#include "sound_files.h"

namespace tavorin {

using namespace std::string_literals;

namespace {

// Checks the wave reader in two stages: find_wave_chunks on byte strings built in memory, then
// load_wave_file on files in a scratch folder. The two constants are bare chunk bodies that the
// helpers wrap in names and lengths, so a case can reorder, cut or lengthen them and still compare
// the result byte for byte. Literals with zero bytes inside need the s suffix, as a plain one
// would end at the first zero.
const std::string kFormat = format_chunk(1, 2, 22050, 16);
const std::string kData = pcm16_bytes({100, -100, 200, -200});

struct ChunkCase {
  const char* name;
  std::string file;
  bool found;
  std::string format, data;  // expected, when found
};

TEST(FindWaveChunks, TheFormatAndTheDataAreFoundByTheirNamesWhereverTheyAre) {
  // 16 bytes of format and 200 of filler make 216, so a cut at 144 keeps the format and 128 filler
  // bytes.
  std::string long_format = kFormat + std::string(200, '\x07');
  // In the cut-data case, 44 is the RIFF header (12), the format chunk (8 + 16) and the data
  // chunk's name and length (8); 6 of the 8 data bytes remain. In "ffmt " the second f breaks the
  // match begun by the first and is used up, so the name is missed.
  const ChunkCase cases[] = {
      {"a plain wave file", riff_wave(kFormat, kData), true, kFormat, kData},
      {"other chunks before and between",
       "RIFF\x40\0\0\0WAVE"s + chunk("LIST", "info") + chunk("fmt ", kFormat) +
           chunk("fact", "wxyz") + chunk("data", kData),
       true, kFormat, kData},
      {"no RIFF header at all", chunk("fmt ", kFormat) + chunk("data", kData), true, kFormat,
       kData},
      {"a format chunk over 144 bytes keeps its first 144",
       "RIFF\0\0\0\0WAVE"s + chunk("fmt ", long_format) + chunk("data", kData), true,
       long_format.substr(0, 144), kData},
      {"data shorter than its length is cut at the end of the file",
       riff_wave(kFormat, kData).substr(0, 44 + 6), true, kFormat, kData.substr(0, 6)},
      {"a byte that breaks a match is not tried again as the start",
       "RIFF\0\0\0\0WAVEffmt "s + "\x10\0\0\0"s + kFormat + chunk("data", kData), false, "", ""},
      {"no format chunk", "RIFF\0\0\0\0WAVE"s + chunk("data", kData), false, "", ""},
      {"no data chunk after the format",
       "RIFF\0\0\0\0WAVE"s + chunk("data", kData) + chunk("fmt ", kFormat), false, "", ""},
      {"the format chunk runs past the end",
       "RIFF\0\0\0\0WAVE"s + chunk("fmt ", kFormat).substr(0, 20), false, "", ""},
      {"the data length is cut", "RIFF\0\0\0\0WAVE"s + chunk("fmt ", kFormat) + "data\x08\0"s,
       false, "", ""},
      {"not a sound at all", "BM\x36\0\0\0\0\0\0\0\x36\0\0\0(\0\0\0"s, false, "", ""},
      {"empty", "", false, "", ""},
  };
  for (const ChunkCase& c : cases) {
    WaveChunks chunks;
    ASSERT_EQ(find_wave_chunks(c.file, chunks), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(chunks.format, c.format) << c.name;
    EXPECT_EQ(chunks.data, c.data) << c.name;
  }
}

TEST(LoadWaveFile, WaveFilesComeOutInTheMixFormatAndBrokenOnesFail) {
  platform::init_for_tests();
  ScratchFolder folder;
  folder.write("stereo.wav",
               riff_wave(format_chunk(1, 2, 44100, 16), pcm16_bytes({1000, -1000, 2000, -2000})));
  folder.write("mono8.wav", riff_wave(format_chunk(1, 1, 44100, 8), "\x80\xC0\x40"));
  folder.write("no_data.wav", "RIFF\0\0\0\0WAVE"s + chunk("fmt ", kFormat));
  folder.write("text.wav", "just words, no sound");
  // One object serves all the loads, so the final check shows that failed loads do not leave the
  // six mono8 samples behind.
  platform::PcmSound sound;
  ASSERT_TRUE(load_wave_file(folder / "stereo.wav", sound));
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{1000, -1000, 2000, -2000}));
  ASSERT_TRUE(load_wave_file(folder / "mono8.wav", sound));
  // 8-bit samples are unsigned around 128: 0xC0 gives (192 - 128) * 256 = 16384 and 0x40 gives
  // -16384. Each appears twice, once per output channel.
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 0, 16384, 16384, -16384, -16384}));
  EXPECT_FALSE(load_wave_file(folder / "no_data.wav", sound));
  EXPECT_FALSE(load_wave_file(folder / "text.wav", sound));
  EXPECT_FALSE(load_wave_file(folder / "missing.wav", sound));
  EXPECT_TRUE(sound.samples.empty());
}

}  // namespace

}  // namespace tavorin
