// The --text-out file: pages as lines in a regular file, and a named pipe that never
// holds up the game, whether nobody reads it, its reader is slow, or its reader leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/text_out.h"
#include "scratch_folder.h"

namespace tavorin {

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string read_available(int fd) {
  std::string got;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  return got;
}

struct TextOutFileTest : ::testing::Test {
  ~TextOutFileTest() override { platform::close_text_out(); }
  ScratchFolder scratch;
};

TEST_F(TextOutFileTest, AFileIsMadeAnewAndHoldsOnePageALineAtOnce) {
  std::string path = scratch / "pages.txt";
  scratch.write("pages.txt", "left from an earlier run\n");
  std::string error;
  ASSERT_TRUE(platform::open_text_out(path, error)) << error;
  EXPECT_TRUE(platform::text_out_open());
  platform::write_text_out_page("一ページ目");
  // Written at once: a reader sees the page before the next one comes or the file closes.
  EXPECT_EQ(file_text(path), "一ページ目\n");
  platform::write_text_out_page("line\nend\r");
  EXPECT_EQ(file_text(path), "一ページ目\nline end \n");
  platform::close_text_out();
  EXPECT_FALSE(platform::text_out_open());
  platform::write_text_out_page("after the close");
  EXPECT_EQ(file_text(path), "一ページ目\nline end \n");
}

TEST_F(TextOutFileTest, AFileThatCannotBeWrittenIsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(platform::open_text_out(scratch / "no/such/folder/pages.txt", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(platform::text_out_open());
}

TEST_F(TextOutFileTest, APipeWithoutAReaderDropsPagesUntilOneOpensIt) {
  std::string path = scratch / "pages.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string error;
  ASSERT_TRUE(platform::open_text_out(path, error)) << error;
  platform::write_text_out_page("nobody reads this");  // returns at once
  int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  platform::write_text_out_page("read");
  EXPECT_EQ(read_available(reader), "read\n");
  ::close(reader);
  // The reader left: the next write meets a closed pipe, which neither kills the
  // program (SIGPIPE) nor waits; a new reader gets the pages from then on.
  platform::write_text_out_page("lost");
  platform::write_text_out_page("also lost: the pipe is opened again, without a reader");
  reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  platform::write_text_out_page("again");
  EXPECT_EQ(read_available(reader), "again\n");
  ::close(reader);
}

TEST_F(TextOutFileTest, AFullPipeKeepsWholeLinesAndDropsWhatDoesNotFit) {
  std::string path = scratch / "pages.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  ASSERT_TRUE(platform::open_text_out(path, error)) << error;
  // Far more than a pipe and the waiting buffer hold, while nobody reads.
  std::string page(1000, 'a');
  for (int k = 0; k < 1000; ++k) platform::write_text_out_page(page + std::to_string(k));
  std::string got = read_available(reader);
  platform::write_text_out_page("last");
  got += read_available(reader);
  ::close(reader);
  // Every line that arrived is a whole page, in order, and the last one came through.
  std::istringstream lines(got);
  int previous = -1, count = 0;
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "last") break;
    ASSERT_EQ(line.substr(0, 1000), page);
    int k = std::stoi(line.substr(1000));
    EXPECT_GT(k, previous);
    previous = k;
    ++count;
  }
  EXPECT_EQ(line, "last");
  EXPECT_GT(count, 0);
  EXPECT_LT(count, 1000);
}

}  // namespace

}  // namespace tavorin
