// Picture files made by the tests themselves (BMP, JPEG, PNG), a scratch game folder to
// load them from, and the error box a load ended with.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "graphics/image_loader.h"
#include "picture_helpers.h"
#include "platform/bmp_file.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "resource/resource.h"

namespace tavorin {

inline void overwrite32(std::string& bytes, size_t at, uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(value >> (8 * k));
}

// The loader reads the rows straight after the palette, never the file size or the pixel
// offset: these files leave the size 0 and point the offset nowhere.
inline std::string with_size_and_offset_unset(std::string file) {
  overwrite32(file, 2, 0);
  overwrite32(file, 10, 0x12345);
  return file;
}

struct BmpFields {
  int width = 1, height = 1, bits = 24;
  uint32_t compression = 0;
  std::vector<Bgr> palette;  // every entry counted as used
  std::string rows;          // stored bytes, bottom row first
};

inline BmpFields bmp_fields(int w, int h, int bits) {
  BmpFields s;
  s.width = w;
  s.height = h;
  s.bits = bits;
  return s;
}

inline constexpr platform::BmpOptionalFields kSizeWithoutResolution{.resolution = false};

inline std::string bmp_bytes(const BmpFields& s) {
  std::string palette;
  for (const Bgr& c : s.palette) {
    for (int k = 0; k < 3; ++k) palette += static_cast<char>(c[k]);
    palette += '\0';
  }
  return with_size_and_offset_unset(platform::bmp_file(
      {s.width, s.height, s.bits, s.compression, kSizeWithoutResolution}, palette, s.rows));
}

// A 24-bit BMP whose pixel (x, y from the top) is colour(x, y).
inline std::string bmp24(int w, int h, const std::function<Bgr(int, int)>& colour) {
  auto rgb = [&](int x, int y) {
    const Bgr c = colour(x, y);
    return uint32_t(c[2] & 0xFF) << 16 | uint32_t(c[1] & 0xFF) << 8 | uint32_t(c[0] & 0xFF);
  };
  return with_size_and_offset_unset(platform::bmp24_file(w, h, rgb, kSizeWithoutResolution));
}

inline std::string solid_bmp(int w, int h, Bgr c) {
  return bmp24(w, h, [c](int, int) { return c; });
}

// Each test gets an empty folder as the current folder (the game's), fresh load settings and a
// temporary folder.
class GameFolderTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    previous_folder_ = std::filesystem::current_path();
    folder_ = std::filesystem::path(TAVORIN_BINARY_DIR) / "picture-games" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(folder_.string(), error)) << error;
    ASSERT_TRUE(platform::make_temp_folder(error)) << error;
    pictures = PictureSettings{};
    resource_settings = ResourceSettings{};
  }

  // Other tests of this program find the folder and the settings as they were.
  void TearDown() override {
    pictures = PictureSettings{};
    resource_settings = ResourceSettings{};
    std::filesystem::current_path(previous_folder_);
  }

  void write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    write(name, std::string(bytes.begin(), bytes.end()));
  }

  // Runs `load`; the trace line of the error box it ended with, or "" when none did.
  std::string error_of(const std::function<void()>& load) {
    const std::string trace = (folder_ / "trace.jsonl").string();
    std::string error;
    EXPECT_TRUE(platform::open_trace(trace, error));
    bool ended = false;
    try {
      load();
    } catch (const ProgramExit&) {
      ended = true;
    }
    platform::close_trace();
    platform::make_temp_folder(error);
    if (!ended) return "";
    std::ifstream in(trace);
    std::string line, found = "ended without an error event";
    while (std::getline(in, line))
      if (line.find("\"ev\":\"error\"") != std::string::npos) found = line;
    return found;
  }
  std::string load_error(Surface& s, const std::string& image) {
    return error_of([&] { load_image(s, image); });
  }
  // The load must end without an error box.
  void load_ok(Surface& s, const std::string& image) {
    EXPECT_EQ(load_error(s, image), "") << image;
  }

  std::filesystem::path folder_, previous_folder_;
};

// `"title":"…","message":"…"` as the trace writes an error box.
inline std::string box(const std::string& title, const std::string& message) {
  return "\"title\":\"" + title + "\",\"message\":\"" + message + "\"";
}

inline const std::string kLoadFailed = box("エラー", "ロード失敗!");

}  // namespace tavorin
