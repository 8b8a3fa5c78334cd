// Decoding .cur and .ani files built here byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/bmp_file.h"
#include "shell/cursor_file.h"

namespace tavorin {

namespace {

void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A 2 × 2 cursor, 24-bit: bottom row blue and green, top row red and white; the AND
// mask makes the top-right (white) pixel see-through. A cursor's picture is a BMP without
// its file header, twice the height: the colour rows, then the mask rows.
std::string bitmap_2x2() {
  const unsigned char rows[] = {
      0xFF, 0, 0,    0,    0xFF, 0,    0, 0,  // blue, green, pad
      0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  // red, white, pad
      0,    0, 0,    0,                       // mask, bottom row: both shown
      0x40, 0, 0,    0,  // mask, top row: the second pixel see-through (bit 6 of the first byte)
  };
  const std::string bmp =
      platform::bmp_file({.width = 2, .height = 4, .optional = platform::kNoOptionalFields}, "",
                         std::string_view(reinterpret_cast<const char*>(rows), sizeof rows));
  return bmp.substr(14);
}

std::string cursor_file(int hot_x, int hot_y) {
  std::string image = bitmap_2x2();
  std::string f;
  put16(f, 0);
  put16(f, 2);
  put16(f, 1);
  f += '\x02';
  f += '\x02';
  f += '\0';
  f += '\0';
  put16(f, hot_x);
  put16(f, hot_y);
  put32(f, static_cast<uint32_t>(image.size()));
  put32(f, 22);
  return f + image;
}

std::string chunk(const char* id, const std::string& body) {
  std::string c(id, 4);
  put32(c, static_cast<uint32_t>(body.size()));
  c += body;
  if (body.size() & 1) c += '\0';
  return c;
}

std::string animated_file() {
  std::string header;
  put32(header, 36);
  put32(header, 2);  // frames
  put32(header, 3);  // steps
  for (int i = 0; i < 4; ++i) put32(header, 0);
  put32(header, 6);  // default rate: 6 jiffies = 100 ms
  put32(header, 3);  // icon frames, with a sequence
  std::string rate, seq;
  for (uint32_t r : {6u, 12u, 30u}) put32(rate, r);
  for (uint32_t s : {1u, 0u, 1u}) put32(seq, s);
  std::string frames = "fram" + chunk("icon", cursor_file(1, 0)) + chunk("icon", cursor_file(0, 1));
  std::string body = "ACON" + chunk("anih", header) + chunk("rate", rate) + chunk("seq ", seq) +
                     chunk("LIST", frames);
  std::string riff = "RIFF";
  put32(riff, static_cast<uint32_t>(body.size()));
  return riff + body;
}

TEST(CursorFile, StillCursorGivesItsPixelsMaskAndHotspot) {
  CursorImage image;
  ASSERT_TRUE(decode_cursor_file(cursor_file(1, 0), image));
  ASSERT_EQ(image.frames.size(), 1u);
  const CursorImage::Frame& f = image.frames[0];
  ASSERT_EQ(f.width, 2);
  ASSERT_EQ(f.height, 2);
  EXPECT_EQ(f.argb[0], 0xFFFF0000u);  // top left: red
  EXPECT_EQ(f.argb[1], 0x00000000u);  // top right: see-through
  EXPECT_EQ(f.argb[2], 0xFF0000FFu);  // bottom left: blue
  EXPECT_EQ(f.argb[3], 0xFF00FF00u);  // bottom right: green
  EXPECT_EQ(image.hotspot_x, 1);
  EXPECT_EQ(image.hotspot_y, 0);
}

TEST(CursorFile, AnimatedCursorFollowsItsSequenceAndRates) {
  CursorImage image;
  ASSERT_TRUE(decode_cursor_file(animated_file(), image));
  ASSERT_EQ(image.frames.size(), 3u);
  EXPECT_EQ(image.frames[0].duration_ms, 100);
  EXPECT_EQ(image.frames[1].duration_ms, 200);
  EXPECT_EQ(image.frames[2].duration_ms, 500);
  EXPECT_EQ(image.hotspot_x, 1);  // from the first stored frame
}

TEST(CursorFile, DamagedFilesAreRefused) {
  const std::string good = cursor_file(0, 0);
  for (size_t cut : {0u, 5u, 21u, 40u, 70u}) {
    CursorImage image;
    EXPECT_FALSE(decode_cursor_file(good.substr(0, cut), image)) << cut;
  }
  std::string animated = animated_file();
  CursorImage image;
  EXPECT_FALSE(decode_cursor_file(animated.substr(0, animated.size() / 2), image));
  EXPECT_FALSE(decode_cursor_file("not a cursor at all", image));
}

}  // namespace

}  // namespace tavorin
