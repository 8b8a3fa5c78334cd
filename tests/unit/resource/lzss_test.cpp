// The LZSS decoder on hand-made streams, and round trips through the encoder.
#include <gtest/gtest.h>

#include <random>

#include "codec_helpers.h"
#include "engine/speed_paths.h"

namespace tavorin {

namespace {

struct Symbol {
  bool literal;
  int a, b;  // literal: a = byte; copy: a = window position, b = n (length − 2)
};

Bytes stream(const std::vector<Symbol>& symbols) {
  BitWriter w;
  for (const auto& s : symbols) {
    if (s.literal)
      w.put(0x100 | s.a, 9);
    else
      w.put(uint32_t(s.a) << 4 | uint32_t(s.b), 13);
  }
  return w.finish();
}

TEST(Lzss, HandMadeStreams) {
  struct Case {
    const char* what;
    std::vector<Symbol> symbols;
    std::string expected;
  } cases[] = {
      {"a first copy from 0 gives two spaces", {{false, 0, 0}}, "  "},
      {"a copy from 239 right after a literal repeats it",
       {{true, 'x', 0}, {false, 239, 15}},
       std::string(18, 'x')},
      {"literals then a copy of them",
       {{true, 'a', 0}, {true, 'b', 0}, {true, 'c', 0}, {false, 239, 1}},
       "abcabc"},
      // A valid stream never reads 254 and 255 before writing them; a bad one reads zeros.
      {"an unwritten window end reads zeros, then wraps to 0",
       {{false, 254, 3}},
       std::string(2, '\0') + "   "},
  };
  for (const auto& c : cases) {
    Bytes packed = stream(c.symbols);
    EXPECT_EQ(lzss_decode_all(packed, 1000), bytes_of(c.expected)) << c.what;
  }
}

TEST(Lzss, EndOfInputDropsHalfSymbols) {
  // No bytes, no output.
  EXPECT_TRUE(lzss_decode_all({}, 100).empty());
  // One literal; the 7 bits left over are 1s, which would start another literal.
  BitWriter w;
  w.put(0x100 | 'q', 9);
  w.put(0x7F, 7);
  EXPECT_EQ(lzss_decode_all(w.finish(), 100), bytes_of("q"));
  // A copy cut after its position byte.
  Bytes cut = stream({{true, 'z', 0}, {false, 239, 15}});
  cut.pop_back();
  EXPECT_EQ(lzss_decode_all(cut, 100), bytes_of("z"));
}

TEST(Lzss, OutputStopsAtTheLimitWhateverTheStreamSays) {
  // 100 copies of 17 bytes want 1700 bytes; the entry's size says 50.
  std::vector<Symbol> symbols(100, Symbol{false, 0, 15});
  Bytes packed = stream(symbols);
  Bytes out = lzss_decode_all(packed, 50);
  EXPECT_EQ(out, Bytes(50, ' '));
  // Output calls of any size give the same bytes, a copy going on across calls.
  Bytes mixed = stream({{true, 'x', 0}, {false, 239, 15}, {true, 'y', 0}, {false, 100, 7}});
  EXPECT_EQ(lzss_decode_all(mixed, 1000, 1), lzss_decode_all(mixed, 1000));
  EXPECT_EQ(lzss_decode_all(mixed, 1000, 5), lzss_decode_all(mixed, 1000));
}

Bytes random_bytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

TEST(Lzss, RoundTrips) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "The quick brown fox " + std::to_string(i % 7) + "\r\n";
  Bytes ramp(4096);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i);
  struct Case {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {0x42}},
      {"one space", {' '}},
      {"incompressible", random_bytes(5000, 1)},
      {"a long run needing overlapping copies", Bytes(10000, 'a')},
      {"spaces the window starts with", Bytes(300, ' ')},
      {"zeros", Bytes(1000, 0)},
      {"text", bytes_of(text)},
      {"every byte value", ramp},
  };
  for (const auto& c : cases) {
    Bytes packed = lzss_encode(c.data.data(), c.data.size());
    EXPECT_EQ(lzss_decode_all(packed, c.data.size()), c.data) << c.what;
    // The padding of the last byte never decodes to more output.
    EXPECT_EQ(lzss_decode_all(packed, c.data.size() + 100), c.data) << c.what;
  }
  Bytes run(10000, 'a');
  EXPECT_LT(lzss_encode(run.data(), run.size()).size(), run.size() / 10);
}

// The decoder reads copies from its output once a call has 256 bytes of history; random
// streams (copies from anywhere, unwritten window bytes too) give the same bytes as the
// window-only plain path, whatever the size of the output calls.
TEST(Lzss, OutputHistoryGivesTheBytesOfTheWindow) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<Symbol> symbols(3000);
    for (auto& s : symbols) {
      bool literal = rng() % 3 == 0;
      s = {literal, int(rng() % 256), literal ? 0 : int(rng() % 16)};
    }
    Bytes packed = stream(symbols);
    plain_paths = true;
    Bytes expected = lzss_decode_all(packed, 1 << 20, 1000);
    plain_paths = false;
    for (size_t step : {size_t(1) << 16, size_t(600), size_t(513), size_t(100)})
      EXPECT_EQ(lzss_decode_all(packed, 1 << 20, step), expected) << "step " << step;
    EXPECT_EQ(lzss_decode_all(packed, expected.size() - 5),
              Bytes(expected.begin(), expected.end() - 5));
  }
}

}  // namespace

}  // namespace tavorin
