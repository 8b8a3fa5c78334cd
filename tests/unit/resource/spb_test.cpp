// The SPB decoder on hand-made streams, its refusals, and round trips through the
// encoder.
#include <gtest/gtest.h>

#include <random>

#include "codec_helpers.h"

namespace tavorin {

namespace {

// Writes SPB fields: the header, first values, group widths and values.
struct SpbStream {
  BitWriter w;
  SpbStream(int width, int height) {
    w.put(uint32_t(width), 16);
    w.put(uint32_t(height), 16);
  }
  SpbStream& first(uint8_t v) { return w.put(v, 8), *this; }
  // A group of width b with its four codes m.
  SpbStream& group(int b, std::vector<uint32_t> m = {}) {
    if (b == 0)
      w.put(0, 3);
    else if (b <= 2)
      w.put(7 << 1 | uint32_t(b - 1), 4);
    else
      w.put(uint32_t(b - 2), 3);
    for (uint32_t code : m) w.put(code, b);
    return *this;
  }
  Bytes bytes() { return w.finish(); }
};

Dib decode(const Bytes& packed) {
  Dib dib;
  std::string error;
  EXPECT_TRUE(spb_decode_bytes(packed, dib, error)) << error;
  return dib;
}

std::vector<int> plane_row(const Dib& dib, int row, int plane) {
  std::vector<int> out;
  for (int x = 0; x < dib.width; ++x) out.push_back(top_down(dib, x, row, plane));
  return out;
}

TEST(Spb, TwoByOneTakesOneGroupPerPlaneWithoutByteAlignment) {
  // The three values after column 1 fall after the last row and are dropped.
  Bytes packed = SpbStream(2, 1)
                     .first(10)
                     .group(2, {3, 0, 0, 0})
                     .first(20)
                     .group(0)
                     .first(30)
                     .group(8, {200, 1, 2, 3})
                     .bytes();
  EXPECT_EQ(packed.size(), 4u + (8 + 3 + 1 + 8 + 8 + 3 + 8 + 3 + 32 + 7) / 8);
  Dib dib = decode(packed);
  ASSERT_EQ(dib.width, 2);
  EXPECT_EQ(plane_row(dib, 0, 0), (std::vector<int>{10, 12}));
  EXPECT_EQ(plane_row(dib, 0, 1), (std::vector<int>{20, 20}));
  EXPECT_EQ(plane_row(dib, 0, 2), (std::vector<int>{30, 200}));
}

TEST(Spb, DifferenceCodes) {
  struct Case {
    int b;
    std::vector<uint32_t> m;
    std::vector<int> row;  // first value 100, then the four values
  } cases[] = {
      {2, {0, 1, 2, 3}, {100, 100, 101, 100, 102}},
      {1, {1, 0, 1, 1}, {100, 101, 101, 102, 103}},
      {3, {7, 6, 5, 4}, {100, 104, 101, 104, 102}},
      {7, {127, 126, 0, 1}, {100, 164, 101, 101, 102}},
      {8, {0, 255, 7, 100}, {100, 0, 255, 7, 100}},
      {7, {127, 127, 127, 127}, {100, 164, 228, 36, 100}},  // byte arithmetic wraps
  };
  for (const auto& c : cases) {
    Dib dib = decode(
        SpbStream(5, 1).first(100).group(c.b, c.m).first(0).group(0).first(0).group(0).bytes());
    EXPECT_EQ(plane_row(dib, 0, 0), c.row) << "b = " << c.b;
  }
}

TEST(Spb, SerpentineScan) {
  // 3 wide: row 0 left to right, row 1 right to left.
  auto three = SpbStream(3, 2).first(1).group(8, {2, 3, 4, 5}).group(8, {6, 7, 7, 7});
  three.first(0).group(0).group(0).first(0).group(0).group(0);
  Dib dib = decode(three.bytes());
  EXPECT_EQ(plane_row(dib, 0, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(plane_row(dib, 1, 0), (std::vector<int>{6, 5, 4}));
  // Row 0 is the top row, the last row of the bottom-up picture.
  EXPECT_EQ(dib.pixels[size_t(dib.stride) + 3 * 1], 2);
  // 1 wide: the scan starts at column 1, which does not exist, so that value is dropped.
  auto one = SpbStream(1, 3).first(9).group(8, {77, 10, 11, 12});
  one.first(0).group(0).first(0).group(0);
  Dib column = decode(one.bytes());
  EXPECT_EQ((std::vector<int>{top_down(column, 0, 0, 0), top_down(column, 0, 1, 0),
                              top_down(column, 0, 2, 0)}),
            (std::vector<int>{9, 10, 11}));
}

TEST(Spb, AStreamEndingEarlyGoesOnWithOneBits) {
  // After the first value the stream ends: every group then reads t = 7, 1, and m = 3.
  Bytes packed = SpbStream(4, 1).first(0x10).bytes();
  ByteSource source = memory_source(packed.data(), packed.size());
  Dib dib;
  std::string error;
  ASSERT_TRUE(spb_decode(source, 100, dib, error)) << error;
  EXPECT_EQ(plane_row(dib, 0, 0), (std::vector<int>{0x10, 0x12, 0x14, 0x16}));
  EXPECT_EQ(plane_row(dib, 0, 1), (std::vector<int>{0xFF, 0x01, 0x03, 0x05}));
}

TEST(Spb, HeadersThatCannotBeAPictureAreRefused) {
  struct Case {
    int width, height;
    uint64_t available;
  } cases[] = {
      {0, 10, 1000},  // no pixels
      {10, 0, 1000},
      {16385, 1, 1 << 20},         // wider than any picture
      {12000, 12000, 1ull << 40},  // more than 256 MiB of pixels
      {4000, 4000, 20},            // far more pixels than 20 bytes can code
      {2, 1, 8},                   // one byte short of the smallest complete stream
  };
  for (const auto& c : cases) {
    Bytes packed = SpbStream(c.width, c.height).bytes();
    ByteSource source = memory_source(packed.data(), packed.size());
    Dib dib;
    std::string error;
    EXPECT_FALSE(spb_decode(source, c.available, dib, error)) << c.width << " x " << c.height;
    EXPECT_NE(error.find(std::to_string(c.width) + " x " + std::to_string(c.height)),
              std::string::npos)
        << error;
    EXPECT_TRUE(dib.pixels.empty());
  }
}

// A picture with its row padding zero, as the decoder leaves it.
Dib picture(int w, int h, const std::function<uint8_t(int, int, int)>& value) {
  Dib dib;
  dib.width = w;
  dib.height = h;
  dib.stride = (w * 3 + 3) & ~3;
  dib.pixels.assign(size_t(dib.stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) dib.pixels[size_t(y) * dib.stride + x * 3 + k] = value(x, y, k);
  return dib;
}

TEST(Spb, RoundTrips) {
  std::mt19937 rng(7);
  auto noise = [&](int, int, int) { return uint8_t(rng()); };
  auto gradient = [](int x, int y, int k) { return uint8_t(x * (k + 1) + y * 3); };
  auto soft = [&](int x, int y, int k) { return uint8_t(128 + (x + y + k) % 5 - int(rng() % 3)); };
  struct Case {
    int w, h;
    std::function<uint8_t(int, int, int)> value;
  } cases[] = {
      {1, 1, noise},  {2, 1, noise},      {1, 7, noise},    {3, 1, gradient},
      {3, 4, noise},  {3, 5, soft},       {5, 3, gradient}, {7, 9, noise},
      {33, 17, soft}, {64, 48, gradient}, {101, 3, noise},
  };
  for (const auto& c : cases) {
    Dib original = picture(c.w, c.h, c.value);
    Bytes packed = spb_encode(c.w, c.h, original.pixels.data(), original.stride);
    Dib decoded = decode(packed);
    EXPECT_EQ(decoded.width, c.w);
    EXPECT_EQ(decoded.height, c.h);
    EXPECT_EQ(decoded.pixels, original.pixels) << c.w << " x " << c.h;
  }
  Dib flat = picture(100, 100, [](int, int, int) { return uint8_t(40); });
  EXPECT_EQ(spb_encode(100, 100, flat.pixels.data(), flat.stride).size(),
            spb_min_stream_bytes(100, 100));
}

}  // namespace

}  // namespace tavorin
