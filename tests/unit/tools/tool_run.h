// Runs a tool of the build in a scratch folder made current, as an author runs it from
// a shell, and keeps what it printed on each stream.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavorin {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavorin-tools-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder_);
  }

  // `arguments` are given to the shell as written.
  static ToolRun run(const std::string& tool, const std::string& arguments) {
    std::string command =
        std::string(TAVORIN_BINARY_DIR "/") + tool + " " + arguments + " > tool.out 2> tool.err";
    int status = std::system(command.c_str());
    ToolRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("tool.out"),
                   read("tool.err")};
    std::filesystem::remove("tool.out");
    std::filesystem::remove("tool.err");
    return result;
  }

  static void write(const std::string& path, const std::string& bytes) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace tavorin
