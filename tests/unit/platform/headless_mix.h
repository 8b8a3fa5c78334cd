// A headless run whose mix goes to an --audio-out file, read back when the run ends.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "scratch_folder.h"

namespace tavorin {

class HeadlessMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::init_for_tests();
    platform::HeadlessOptions options;
    options.audio_out = folder_ / "mix.wav";
    std::string error;
    ASSERT_TRUE(platform::start_backend(platform::BackendKind::Headless, options, error)) << error;
  }
  void TearDown() override {
    platform::stop_backend();
    platform::init_for_tests();
  }

  // Ends the run; the left channel of the file, after checking that both sides agree
  // (unless the sound is not the same on both).
  std::vector<int> left_channel(bool sides_alike = true) {
    platform::stop_backend();
    std::string file = read_file(folder_ / "mix.wav");
    EXPECT_GE(file.size(), 44u);
    auto sample = [&](size_t i) {
      return static_cast<int16_t>(static_cast<uint8_t>(file[i]) | static_cast<uint8_t>(file[i + 1])
                                                                      << 8);
    };
    std::vector<int> left;
    for (size_t at = 44; at + 4 <= file.size(); at += 4) {
      if (sides_alike) {
        EXPECT_EQ(sample(at), sample(at + 2)) << "frame " << (at - 44) / 4;
      }
      left.push_back(sample(at));
    }
    return left;
  }

  // The root mean square of frames [from, to).
  static double loudness(const std::vector<int>& mix, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(mix[i]) * mix[i];
    return std::sqrt(sum / static_cast<double>(to - from));
  }

  ScratchFolder folder_;
};

}  // namespace tavorin
