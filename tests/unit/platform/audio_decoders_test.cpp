// Decoding into the mixer's format (wave formats, Ogg Vorbis) and the streamed sources
// (FFmpeg files, MIDI through the synthesiser, CD track files), on sounds the tests make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "headless_mix.h"
#include "ogg_writer.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "sound_files.h"

namespace tavorin {

using namespace platform;

namespace {

// Each float goes in as its 32-bit pattern, written as a number of four bytes: 0.25 has the bits
// 0x3E800000 and becomes 00 00 80 3E, as a float wave file stores it.
std::string float_bytes(const std::vector<float>& values) {
  std::string bytes;
  for (float v : values) {
    uint32_t bits;
    // Copying the bytes reads the float's representation without a pointer cast, which the
    // aliasing rules forbid.
    std::memcpy(&bits, &v, 4);
    put_le(bytes, bits, 4);
  }
  return bytes;
}

std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// WAVE_FORMAT_EXTENSIBLE around a PCM sub-format of `bits`.
std::string extensible_pcm(int channels, int rate, int bits) {
  std::string extra;
  put_le(extra, 22, 2);    // cbSize
  put_le(extra, bits, 2);  // valid bits
  // The channel mask: front centre for one channel, front left and front right for two.
  put_le(extra, channels == 1 ? 0x4 : 0x3, 4);
  const char pcm_guid[] = "\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
  // The length is given because the GUID contains zero bytes; without it, append would stop after
  // the first byte. The array's seventeenth byte is the literal's own terminator and stays out.
  extra.append(pcm_guid, 16);
  // The tag 0xFFFE tells a reader to look for the real format in the GUID. The 22 announced in
  // cbSize is what follows it: 2 bytes of valid bits, 4 of mask and 16 of GUID.
  return format_chunk(0xFFFE, channels, rate, bits, extra);
}

struct WaveCase {
  const char* name;
  std::string format, data;
  size_t frames;    // expected
  int left, right;  // a frame from the middle
};

// The expected levels follow from scaling to sixteen bits. The 8-bit samples are unsigned around
// 128, so 0xC0 gives (192 - 128) * 256 = 16384 and 0x40 gives -16384. A float of 0.25 gives 0.25 *
// 32768 = 8192, and the 24-bit 0x200000 loses its low byte to give 8192. In the first case, bytes
// 2000 to 2003 are frame 500, the very one that is compared.
TEST(DecodeWave, EveryFormatComesOutAtTheMixRateInStereoSixteenBit) {
  const WaveCase cases[] = {
      {"16-bit stereo at 44100 unchanged", format_chunk(1, 2, 44100, 16),
       pcm16_bytes(std::vector<int16_t>(2000, 0)).replace(2000, 4, "\x10\x27\xF0\xD8"), 1000, 10000,
       -10000},
      {"8-bit mono goes to both sides at full level", format_chunk(1, 1, 44100, 8),
       std::string(300, '\xC0'), 300, 16384, 16384},
      {"16-bit mono at 22050 is resampled", format_chunk(1, 1, 22050, 16),
       pcm16_bytes(std::vector<int16_t>(2205, 8000)), 4410, 8000, 8000},
      {"8-bit stereo at 11025", format_chunk(1, 2, 11025, 8), repeated("\x40\xC0", 1103), 4412,
       -16384, 16384},
      {"a partial last frame is dropped", format_chunk(1, 2, 44100, 16),
       std::string(4 * 10 + 3, '\0'), 10, 0, 0},
      {"32-bit float through FFmpeg", format_chunk(3, 1, 44100, 32),
       float_bytes(std::vector<float>(500, 0.25f)), 500, 8192, 8192},
      {"24-bit PCM through FFmpeg", format_chunk(1, 1, 44100, 24),
       repeated(std::string("\0\0\x20", 3), 500), 500, 8192, 8192},
      {"extensible PCM through FFmpeg", extensible_pcm(2, 44100, 16),
       repeated(std::string("\x00\x10\x00\xF0", 4), 500), 500, 4096, -4096},
  };
  for (const WaveCase& c : cases) {
    PcmSound sound;
    // A failed decode ends the test here, since the lines below index into the samples.
    ASSERT_TRUE(decode_wave(c.format, c.data, sound)) << c.name;
    // Resampling may add or drop a frame at the ends, and ripples a little.
    EXPECT_NEAR(static_cast<double>(sound.frames()), static_cast<double>(c.frames), 2) << c.name;
    // Samples are interleaved, so this is the left sample of the middle frame and the next one is
    // the right. The middle keeps clear of what resampling does at the ends.
    size_t middle = c.frames / 2 * kMixChannels;
    EXPECT_NEAR(sound.samples[middle], c.left, 8) << c.name;
    EXPECT_NEAR(sound.samples[middle + 1], c.right, 8) << c.name;
  }
}

// Every case gets the same 400 bytes of data, so the refusal has to come from the format alone.
// The sound must also stay empty, so that a caller is not left with half a result.
TEST(DecodeWave, FormatsThatCannotBeDecodedFail) {
  const std::pair<const char*, std::string> cases[] = {
      {"format chunk shorter than its fields", format_chunk(1, 2, 44100, 16).substr(0, 14)},
      {"no channels", format_chunk(1, 0, 44100, 16)},
      {"rate 0", format_chunk(1, 2, 0, 16)},
      {"unknown format tag", format_chunk(0x7777, 2, 44100, 16)},
  };
  for (const auto& [name, format] : cases) {
    PcmSound sound;
    EXPECT_FALSE(decode_wave(format, std::string(400, '\x11'), sound)) << name;
    EXPECT_EQ(sound.frames(), 0u) << name;
  }
}

// The long file holds two seconds and comes out whole. The short one holds 5512 frames at 22050,
// about 11024 at the mix rate, and is filled up with silence to 44100.
TEST(DecodeOgg, AsManyFramesAsTheStreamHoldsAndNeverLessThanASecond) {
  ScratchFolder folder;
  folder.write("long.ogg", ogg_vorbis_file(sine(88200, 2, 44100, 440, 12000), 2, 44100));
  folder.write("short.ogg", ogg_vorbis_file(sine(5512, 1, 22050, 440, 12000), 1, 22050));
  // A well-formed wave file under an Ogg name: the content must decide, not the extension.
  folder.write("not.ogg", wave_file_16(sine(1000, 1, 44100, 440, 1000), 1, 44100));
  // One object serves all the decodes, so the short file's count also shows that the long file's
  // samples were replaced and not added to.
  PcmSound sound;
  ASSERT_TRUE(decode_ogg_file(folder / "long.ogg", sound));
  EXPECT_EQ(sound.frames(), 88200u);
  double peak = 0;
  for (int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<double>(s)));
  // Vorbis is lossy, so the peak may be a tenth off.
  EXPECT_NEAR(peak, 12000, 1200);

  ASSERT_TRUE(decode_ogg_file(folder / "short.ogg", sound));
  EXPECT_EQ(sound.frames(), 44100u);  // a quarter second of sound, then silence
  EXPECT_NE(sound.samples[2 * 4000], 0);
  // The check for silence starts at frame 11100, some 76 frames after the sound's end, which
  // leaves room for the resampler's tail.
  for (size_t i = 2 * 11100; i < sound.samples.size(); ++i) ASSERT_EQ(sound.samples[i], 0) << i;

  EXPECT_FALSE(decode_ogg_file(folder / "not.ogg", sound));
  EXPECT_FALSE(decode_ogg_file(folder / "missing.ogg", sound));
}

class StreamMix : public HeadlessMixTest {
 protected:
  // Writes the bytes into the test's folder and opens them as a stream. A failure is reported with
  // the reason, but the test goes on with kNoSource.
  platform::SourceId open(StreamKind kind, const std::string& name, const std::string& bytes) {
    folder_.write(name, bytes);
    std::string error;
    SourceId s = open_stream(kind, folder_ / name, error);
    EXPECT_NE(s, kNoSource) << name << ": " << error;
    return s;
  }
};

// At 44.1 frames a millisecond, the 22050 frames last 500 ms. Played at 10 ms, the source starts
// at frame 441, still plays at 509 ms and has ended at 511. The wave is already in the mix format,
// so every sample must come through unchanged.
TEST_F(StreamMix, AMediaFilePlaysFromItsStartAndEndsWithItsSound) {
  std::vector<int16_t> tone = sine(22050, 2, 44100, 441, 10000);
  SourceId s = open(StreamKind::Media, "bgm.wav", wave_file_16(tone, 2, 44100));
  EXPECT_EQ(source_state(s), SourceState::Stopped);
  sleep_ms(10);
  play_source(s, false);
  sleep_ms(499);
  EXPECT_EQ(source_state(s), SourceState::Playing);
  sleep_ms(2);
  EXPECT_EQ(source_state(s), SourceState::Ended);
  std::vector<int> mix = left_channel();
  for (size_t i = 0; i < 22050; ++i) ASSERT_EQ(mix[441 + i], tone[2 * i]) << "frame " << i;
  EXPECT_EQ(mix[441 + 22050], 0);
}

// The 96000 frames at 48000 are two seconds, so 88200 in the mix. A gain of -600 is -6 dB, a
// factor of 10^-0.3 or about 0.501, which brings the sine's mean level from about 11314 to 5670.
// The measured stretch avoids both ends, and silence is expected from 100 frames after the sound.
TEST_F(StreamMix, AnOggFileStreamsThroughFfmpegAtItsGain) {
  SourceId s = open(StreamKind::Media, "bgm.ogg",
                    ogg_vorbis_file(sine(96000, 2, 48000, 440, 16000), 2, 48000));
  set_source_gain(s, -600);
  play_source(s, false);
  sleep_ms(2100);
  EXPECT_EQ(source_state(s), SourceState::Ended);
  std::vector<int> mix = left_channel();
  EXPECT_NEAR(loudness(mix, 4410, 84000), 16000 / std::sqrt(2.0) * std::pow(10, -0.3), 300);
  EXPECT_EQ(loudness(mix, 88300, mix.size()), 0);
}

// The tone lasts 100 ms. It is cut off at 50 ms by its own restart, which is why the whole tone is
// looked for from frame 2205. The loop then runs for 300 ms, exactly three rounds of 4410 frames.
TEST_F(StreamMix, PlayingAgainStartsFromTheBeginningAndALoopGoesBackToIt) {
  std::vector<int16_t> tone = sine(4410, 2, 44100, 300, 9000);
  SourceId once = open(StreamKind::Media, "once.wav", wave_file_16(tone, 2, 44100));
  play_source(once, false);
  sleep_ms(50);
  play_source(once, false);  // at frame 2205, from the start
  sleep_ms(200);
  destroy_source(once);
  SourceId loop = open(StreamKind::Media, "loop.wav", wave_file_16(tone, 2, 44100));
  play_source(loop, true);  // at 250 ms, frame 11025
  sleep_ms(300);
  EXPECT_EQ(source_state(loop), SourceState::Playing);
  std::vector<int> mix = left_channel();
  for (size_t i = 0; i < 4410; ++i) {
    ASSERT_EQ(mix[2205 + i], tone[2 * i]) << "restart, frame " << i;
    for (size_t round = 0; round < 3; ++round)
      ASSERT_EQ(mix[11025 + round * 4410 + i], tone[2 * i]) << "loop " << round << ", frame " << i;
  }
}

TEST_F(StreamMix, MidiPlaysThroughTheSynthesiserAndEnds) {
  // Two notes of half a second each.
  std::string song = midi_file({60, 67}, 480);
  SourceId midi = open(StreamKind::Midi, "song.mid", song);
  SourceId media = open(StreamKind::Media, "bgm.mid", song);
  play_source(midi, false);
  sleep_ms(1500);
  // The second stream starts at 1500 ms, frame 66150, so the two renderings lie one after the
  // other at equal length and can be compared sample by sample.
  play_source(media, false);
  sleep_ms(1500);
  EXPECT_EQ(source_state(midi), SourceState::Ended);
  EXPECT_EQ(source_state(media), SourceState::Ended);
  std::vector<int> mix = left_channel(false);
  EXPECT_GT(loudness(mix, 4410, 40000), 100);
  EXPECT_LT(loudness(mix, 50000, 66150), 50);  // what the reverberation leaves
  // A synthesiser of its own for each stream: the same song gives the same samples.
  for (size_t i = 0; i < 66150; ++i) ASSERT_EQ(mix[66150 + i], mix[i]) << "frame " << i;
  std::string error;
  EXPECT_EQ(open_stream(StreamKind::Midi, folder_ / "bgm.wav", error), kNoSource);
}

TEST_F(StreamMix, FilesThatCannotBePlayedGiveNoSource) {
  folder_.write("text.wav", "just some words");
  std::string error;
  // The name promises a wave file but the content is plain words, so opening must fail and say
  // why.
  EXPECT_EQ(open_stream(StreamKind::Media, folder_ / "text.wav", error), kNoSource);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(open_stream(StreamKind::CdTrack, folder_ / "missing.ogg", error), kNoSource);
}

// A game's file is read alone: a playlist or a list of files (FFmpeg's concat list here)
// may not make FFmpeg open other files or addresses, even beside it.
TEST_F(StreamMix, AFileThatNamesOtherFilesOpensNoneOfThem) {
  std::vector<int16_t> level(2 * 4410, 20000);
  folder_.write("tone.wav", wave_file_16(level, 2, 44100));
  folder_.write("list.mp3", "ffconcat version 1.0\nfile 'tone.wav'\n");
  std::string error;
  // The file named in the list opens by itself, so the refusal of the list below cannot be put
  // down to a bad entry.
  EXPECT_NE(open_stream(StreamKind::Media, folder_ / "tone.wav", error), kNoSource) << error;
  EXPECT_EQ(open_stream(StreamKind::Media, folder_ / "list.mp3", error), kNoSource);
}

// Each step lasts 10 ms, or 441 frames, and is measured 200 frames in. The level goes from 20000
// to 10000 when the line is halved, to 5012 when the source's own -6 dB is multiplied in, and to 0
// when the line is closed. The second source plays at silent gain, so the figures are the track's
// alone.
TEST_F(StreamMix, ACdTrackFollowsTheCdLineOnTopOfItsOwnGain) {
  std::vector<int16_t> level(2 * 44100, 20000);
  SourceId cd = open(StreamKind::CdTrack, "track02.wav", wave_file_16(level, 2, 44100));
  SourceId bgm = open(StreamKind::Media, "bgm.wav", wave_file_16(level, 2, 44100));
  set_source_gain(bgm, kSilentGain);
  play_source(cd, false);
  play_source(bgm, false);
  sleep_ms(10);
  set_cd_line_gain(0.5);
  sleep_ms(10);
  set_source_gain(cd, -600);
  sleep_ms(10);
  set_cd_line_gain(0);
  sleep_ms(10);
  std::vector<int> mix = left_channel();
  EXPECT_EQ(mix[200], 20000);
  EXPECT_EQ(mix[441 + 200], 10000);
  EXPECT_EQ(mix[882 + 200], std::lrint(10000 * std::pow(10, -0.3)));
  EXPECT_EQ(mix[1323 + 200], 0);
}

// The highest number counts, not the number of files: tracks 1 and 3 give a count of 3, and the
// gap at 2 has an empty path. The .txt file is no track, or the count would be 4. Letter case does
// not matter, and the path keeps the name as it is on disk.
TEST(CdTracks, TrackFilesAreFoundInTheCdFolderAndTheHighestNumberIsTheCount) {
  init_for_tests();
  ScratchFolder game;
  game.write("cd/track01.ogg");
  game.write("cd/Track03.WAV");
  game.write("cd/track04.txt");
  std::string error;
  ASSERT_TRUE(enter_game_folder(game.path(), error)) << error;
  EXPECT_EQ(cd_track_count(), 3);
  EXPECT_NE(cd_track_path(1).find("track01.ogg"), std::string::npos);
  EXPECT_NE(cd_track_path(3).find("Track03.WAV"), std::string::npos);
  EXPECT_EQ(cd_track_path(2), "");
  EXPECT_EQ(cd_track_path(4), "");
  EXPECT_EQ(cd_track_path(0), "");
}

}  // namespace

}  // namespace tavorin
