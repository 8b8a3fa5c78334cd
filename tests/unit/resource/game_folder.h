// A scratch game folder made current for one test, with its own temporary folder and
// the resource settings at their start values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "resource/archive_index.h"
#include "resource/pack/encoders.h"
#include "resource/resource.h"
#include "resource/resource_layer.h"
#include "shell/lifecycle.h"

namespace tavorin {

// SetUp changes the process's current folder to a fresh game folder, so tests and the code under
// test may use plain relative paths. That folder and the resource settings are process-wide state,
// so two of these tests must not run at once in one process.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavorin-resource-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so game_ can take the name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    game_ = pattern;
    std::string error;
    ASSERT_TRUE(platform::enter_game_folder(game_, error)) << error;
    ASSERT_TRUE(platform::make_temp_folder(error)) << error;
    resource_pass_defaults();
  }
  void TearDown() override {
    platform::remove_temp_folder();
    // Steps out of the game folder before it is deleted.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(game_);
  }

  void write(const std::string& relative, const Bytes& data) {
    std::filesystem::path path = std::filesystem::path(game_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }
  void write(const std::string& relative, const std::string& text) {
    write(relative, Bytes(text.begin(), text.end()));
  }

  // Archives rewritten within a test are looked at again at once.
  static void recheck_after_rewrite() { recheck_archive_indexes(); }

  // The path is taken from the current folder, not from game_. A missing file reads as an empty
  // string, so comparing two missing files would pass.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string game_;
};

inline PackedEntry stored(const std::string& name, const std::string& data) {
  return {name, 0, Bytes(data.begin(), data.end()), uint32_t(data.size())};
}

// The size field keeps the unpacked length, which differs from the length of the encoded data.
inline PackedEntry lzss(const std::string& name, const std::string& data) {
  return {name, 2, lzss_encode(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
          uint32_t(data.size())};
}

}  // namespace tavorin
