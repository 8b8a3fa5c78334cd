// Movies: the decoder's frame times, scaling, the frames due at a time (on demand and
// decoded ahead, which must agree), and the movie over the window in headless runs,
// with its sound in the mix. The movies are made by tavmovie at test time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "headless_mix.h"
#include "platform/media/movie_decoder.h"
#include "platform/media/movie_frames.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace tavorin {

using namespace platform;
using namespace platform::media;

namespace {

// tavmovie FILE W H ARGS... into the folder; the path of the movie.
std::string make_movie(const ScratchFolder& folder, const std::string& name,
                       const std::string& arguments) {
  std::string path = folder / name;
  std::string command = std::string(TAVORIN_BINARY_DIR "/tavmovie ") + path + " " + arguments;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

// Red, green and blue for 300 ms each at 10 frames a second.
const char* kThreeColours = "32 24 ff0000:300:440 00ff00:300:880 0000ff:300";

std::vector<FrameTime> all_frames(MovieDecoder& decoder) {
  std::vector<FrameTime> out;
  FrameTime t;
  while (decoder.next_frame(t)) out.push_back(t);
  return out;
}

TEST(MovieDecoder, FrameTimesCountFromTheStartAtTheFrameRate) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    const char* arguments;
    size_t frames;
    int64_t step_ms;
  } cases[] = {
      {"raw.avi", "32 24 ff0000:1000 --fps 10", 10, 100},
      {"mpeg4.mkv", "32 24 ff0000:1000 --fps 25 --codec mpeg4", 25, 40},
      {"mjpeg.avi", "32 24 ff0000:600 --fps 5 --codec mjpeg --no-sound", 3, 200},
  };
  for (const auto& c : cases) {
    std::string error;
    auto decoder = MovieDecoder::open_file(make_movie(folder, c.name, c.arguments), error);
    ASSERT_TRUE(decoder) << c.name << ": " << error;
    EXPECT_TRUE(decoder->has_picture());
    EXPECT_EQ(decoder->width(), 32);
    EXPECT_EQ(decoder->height(), 24);
    std::vector<FrameTime> frames = all_frames(*decoder);
    ASSERT_EQ(frames.size(), c.frames) << c.name;
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].start_ms, static_cast<int64_t>(i) * c.step_ms) << c.name << " " << i;
      EXPECT_EQ(frames[i].end_ms, frames[i].start_ms + c.step_ms) << c.name << " " << i;
    }
    EXPECT_TRUE(decoder->finished());
  }
}

TEST(MovieDecoder, ScalesTheCurrentFrameIntoBgrRows) {
  ScratchFolder folder;
  std::string error;
  auto decoder = MovieDecoder::open_file(make_movie(folder, "m.avi", kThreeColours), error);
  ASSERT_TRUE(decoder) << error;
  FrameTime t;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(decoder->next_frame(t));  // the fourth is green
  ASSERT_EQ(decoder->following_start(), std::optional<int64_t>(400));
  const int w = 7, h = 5, stride = movie_frame_stride(w);
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * h, 0x55);
  ASSERT_TRUE(decoder->convert(rows.data(), w, h, stride));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rows[static_cast<size_t>(y) * stride + x * 3];
      EXPECT_EQ(p[0], 0) << x << "," << y;
      EXPECT_EQ(p[1], 255) << x << "," << y;
      EXPECT_EQ(p[2], 0) << x << "," << y;
    }
  EXPECT_FALSE(decoder->convert(rows.data(), 0, h, stride));
}

TEST(MovieDecoder, FilesItCannotPlay) {
  ScratchFolder folder;
  std::string error;
  folder.write("text.avi", "this is not a movie\n");
  EXPECT_FALSE(MovieDecoder::open_file(folder / "text.avi", error));
  EXPECT_FALSE(
      MovieDecoder::open_file(make_movie(folder, "cut.avi", "32 24 ff0000:100 --cut 100"), error));
  EXPECT_FALSE(MovieDecoder::open_file(folder / "none.avi", error));
  EXPECT_EQ(error, "not a movie FFmpeg can read");
}

// Both ways of getting frames, asked at the same movie times.
class MovieFramesTest : public testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<MovieFrames> frames(const std::string& path, int w, int h) {
    std::string error;
    auto decoder = MovieDecoder::open_file(path, error);
    EXPECT_TRUE(decoder) << error;
    return GetParam() ? frames_ahead(std::move(decoder), w, h)
                      : frames_on_demand(std::move(decoder), w, h);
  }
  // Asked at `now`, the frame of `start` comes to be shown: at once on demand; ahead,
  // once the thread has decoded it (the frames it holds come first).
  static bool shows(MovieFrames& f, int64_t now, MovieFrame& shown, int64_t start) {
    for (int tries = 0; tries < 2000; ++tries) {
      f.take_due(now, shown);
      if (shown.time.start_ms == start || !GetParam()) return shown.time.start_ms == start;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  ScratchFolder folder_;
};

TEST_P(MovieFramesTest, ShowTheFrameDueAndSkipTheOnesWhoseTimeHasPassed) {
  auto f = frames(make_movie(folder_, "m.avi", kThreeColours), 4, 4);
  MovieFrame shown;
  ASSERT_TRUE(f->take_due(0, shown));  // the first frame is there at once
  EXPECT_EQ(shown.time.start_ms, 0);
  EXPECT_EQ(shown.rows[2], 255);  // red
  EXPECT_FALSE(f->take_due(50, shown));
  // A late look skips frames (100…400 on demand) and shows the frame of 500 ms, green.
  ASSERT_TRUE(shows(*f, 550, shown, 500));
  EXPECT_EQ(shown.rows[1], 255);
  EXPECT_FALSE(f->finished());
  // Long after the end the last frame is still shown, never skipped.
  ASSERT_TRUE(shows(*f, 5000, shown, 800));
  EXPECT_EQ(shown.time.end_ms, 900);
  EXPECT_EQ(shown.rows[0], 255);  // blue
  for (int tries = 0; tries < 2000 && !f->finished(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(f->finished());
}

TEST_P(MovieFramesTest, WithoutAPictureSizeOnlyTheTimesAreKept) {
  auto f = frames(make_movie(folder_, "m.avi", kThreeColours), 0, 0);
  MovieFrame shown;
  ASSERT_TRUE(shows(*f, 850, shown, 800));
  EXPECT_TRUE(shown.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Movies, MovieFramesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "DecodedAhead" : "OnDemand";
                         });

// A headless window of 64 × 48 with a movie over it.
class MovieWindow : public HeadlessMixTest {
 protected:
  void SetUp() override {
    HeadlessMixTest::SetUp();
    std::string error;
    ASSERT_TRUE(create_window(64, 48, error)) << error;
  }
  void TearDown() override {
    close_movie();
    destroy_window();
    HeadlessMixTest::TearDown();
  }
  static uint32_t pixel(int x, int y) {
    PixelView w = window_surface();
    const uint8_t* p = w.row(y) + x * 3;
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
  }
  void open(const std::string& arguments) {
    MovieInfo info;
    std::string error;
    ASSERT_TRUE(open_movie(make_movie(folder_, "m.avi", arguments), info, error)) << error;
  }
};

TEST_F(MovieWindow, FramesAreDrawnAtTheRectangleAtTheirTimesOnTheEngineClock) {
  open(kThreeColours);
  play_movie({16, 8, 48, 40}, 0);
  EXPECT_EQ(pixel(16, 8), 0xff0000u);  // the first frame at once
  EXPECT_EQ(pixel(47, 39), 0xff0000u);
  EXPECT_EQ(pixel(15, 8), 0u);
  EXPECT_EQ(pixel(48, 39), 0u);
  sleep_ms(299);
  EXPECT_TRUE(update_movie());
  EXPECT_EQ(pixel(20, 20), 0xff0000u);
  sleep_ms(1);
  EXPECT_TRUE(update_movie());
  EXPECT_EQ(pixel(20, 20), 0x00ff00u);
  sleep_ms(400);
  EXPECT_TRUE(update_movie());
  EXPECT_EQ(pixel(20, 20), 0x0000ffu);
  sleep_ms(199);
  EXPECT_TRUE(update_movie());
  // At 900 ms the picture has ended, and the sound with its last sample, which the mix
  // sees as the end in the next millisecond.
  sleep_ms(2);
  EXPECT_FALSE(update_movie());
  EXPECT_EQ(pixel(20, 20), 0x0000ffu);
}

TEST_F(MovieWindow, TheMovieStaysOverWhatTheWindowIsRepaintedWith) {
  open(kThreeColours);
  play_movie({0, 0, 32, 48}, 0);
  std::vector<uint8_t> grey(static_cast<size_t>(stride_for(64, 24)) * 48, 0x80);
  PixelView display{grey.data(), 64, 48, stride_for(64, 24)};
  repaint_from(display, {0, 0, 64, 48});
  EXPECT_EQ(pixel(10, 10), 0xff0000u);
  EXPECT_EQ(pixel(40, 10), 0x808080u);
  hide_movie(true);
  repaint_from(display, {0, 0, 64, 48});
  EXPECT_EQ(pixel(10, 10), 0x808080u);
  hide_movie(false);
  EXPECT_EQ(pixel(10, 10), 0xff0000u);
  // Its last frame can be kept in a picture of the screen.
  EXPECT_TRUE(copy_movie_frame(display));
  EXPECT_EQ(display.row(10)[10 * 3 + 2], 255);
  EXPECT_EQ(display.row(10)[40 * 3 + 2], 0x80);
  close_movie();
  repaint_from(PixelView{grey.data(), 64, 48, stride_for(64, 24)}, {0, 0, 64, 48});
  EXPECT_EQ(pixel(40, 10), 0x808080u);
}

TEST_F(MovieWindow, ARectangleOutsideTheScreenIsClippedAndAnUnusableOneShowsNothing) {
  struct Case {
    Rect area;
    uint32_t at_corner;  // pixel (0, 0) after the first frame
  } cases[] = {
      {{-32, -24, 32, 24}, 0xff0000u},
      {{0, 0, 0, 48}, 0u},
      {{10, 10, 5, 20}, 0u},
      {{0, 0, kMaxMovieSide + 1, 48}, 0u},
  };
  for (const auto& c : cases) {
    destroy_window();
    std::string error;
    ASSERT_TRUE(create_window(64, 48, error)) << error;  // black again
    open(kThreeColours);
    play_movie(c.area, 0);
    EXPECT_EQ(pixel(0, 0), c.at_corner) << c.area.left << "," << c.area.right;
    // The movie lasts as long as its picture, shown or not.
    sleep_ms(850);
    EXPECT_TRUE(update_movie());
    sleep_ms(52);
    EXPECT_FALSE(update_movie());
    close_movie();
  }
}

TEST_F(MovieWindow, ItsSoundStartsWithItsFirstFrameAtItsGain) {
  open("32 24 ff0000:500:441 --amplitude 16000");
  sleep_ms(100);
  play_movie({0, 0, 64, 48}, -600);  // -6 dB: half the amplitude
  sleep_ms(200);
  set_movie_gain(-9999);
  sleep_ms(302);
  EXPECT_FALSE(update_movie());
  close_movie();
  std::vector<int> mix = left_channel();
  EXPECT_EQ(loudness(mix, 0, 4410), 0);
  double sine_rms = 16000 * std::pow(10.0, -600 / 2000.0) / std::sqrt(2.0);
  EXPECT_NEAR(loudness(mix, 4410, 4410 + 8820), sine_rms, sine_rms * 0.01);
  EXPECT_EQ(loudness(mix, 13230 + 10, 22050), 0);
}

}  // namespace

}  // namespace tavorin
