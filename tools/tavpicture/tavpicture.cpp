// tavpicture: writes the 24-bit BMP pictures that test games and the demo are made of.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/bmp_file.h"

namespace tavorin {

namespace {

// Writes one 24-bit BMP file from the words of the command line. `main` separates the options from
// the other words, `picture` checks those and chooses the kind, and the result comes back as the
// finished file's bytes, which `main` then saves. Solid pictures, alpha pictures and bands share
// `bands_file`, while `rgb` takes its pixels from standard input. An empty optional stands for
// wrong words or wrong input, and leads to the usage text and status 2.
void usage(FILE* out) {
  std::fputs(
      "usage: tavpicture [--image-size] [--resolution] KIND FILE ...\n"
      "       tavpicture --help | --version\n"
      "  solid FILE W H RRGGBB           W × H of one colour\n"
      "  alpha FILE W H RRGGBB MASK      an alpha picture: W × H of the colour beside W × H of\n"
      "                                  the mask, grey level MASK (0 = opaque)\n"
      "  bands FILE BAND_W H RRGGBB...   vertical bands BAND_W wide, one a colour, from the left\n"
      "  rgb FILE W H                    the pixels read from standard input: red, green and\n"
      "                                  blue bytes, the top row first\n"
      "The header holds what a reader needs; --image-size and --resolution (72 dpi) also\n"
      "fill in those fields, which readers may ignore.\n",
      out);
}

std::optional<int> read_number(const std::string& text) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // Zero passes, because a mask level may be 0; `picture` refuses it for a width or height. An
  // empty text is refused here, as strtol would read it as 0.
  if (text.empty() || *end != '\0' || value < 0 || value > 16384) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::vector<uint32_t>> read_colours(const std::vector<std::string>& words) {
  std::vector<uint32_t> colours;
  for (const std::string& word : words) {
    char* end = nullptr;
    unsigned long value = std::strtoul(word.c_str(), &end, 16);
    if (word.size() != 6 || *end != '\0') return std::nullopt;
    colours.push_back(static_cast<uint32_t>(value));
  }
  return colours;
}

// Bands of equal width, one a colour: a solid picture is one band, an alpha picture two.
std::string bands_file(int band_width, int height, const std::vector<uint32_t>& colours,
                       platform::BmpOptionalFields optional) {
  const int width = band_width * static_cast<int>(colours.size());
  // Dividing by the band width gives the band: with bands of 10, x = 25 falls in colours[2].
  // `picture` has made sure that the width is not 0.
  return platform::bmp24_file(
      width, height, [&](int x, int) { return colours[x / band_width]; }, optional);
}

std::optional<std::string> rgb_file(int width, int height, platform::BmpOptionalFields optional) {
  std::string rgb((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  // Exactly three bytes for each pixel: a 2 × 2 picture takes 12, and a shorter or longer input is
  // refused.
  if (rgb.size() != static_cast<size_t>(width) * height * 3) return std::nullopt;
  return platform::bmp24_file(
      width, height,
      [&](int x, int y) {
        // Read as unsigned bytes, so values above 127 do not turn negative. In a picture 4 wide,
        // the pixel x = 1, y = 2 starts at (2 × 4 + 1) × 3 = 27.
        const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) +
                        (static_cast<size_t>(y) * width + x) * 3;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      },
      optional);
}

// words: KIND FILE W H and what the kind takes.
std::optional<std::string> picture(const std::vector<std::string>& words,
                                   platform::BmpOptionalFields optional) {
  if (words.size() < 4) return std::nullopt;
  const std::string& kind = words[0];
  std::optional<int> width = read_number(words[2]), height = read_number(words[3]);
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  std::vector<std::string> rest(words.begin() + 4, words.end());
  if (kind == "rgb" && rest.empty()) return rgb_file(*width, *height, optional);
  std::optional<int> mask;
  if (kind == "alpha" && rest.size() == 2) {
    // The mask level is taken off the list, so that only colours are left for `read_colours`.
    mask = read_number(rest.back());
    rest.pop_back();
    if (!mask || *mask > 255) return std::nullopt;
  } else if (!(kind == "solid" && rest.size() == 1) && !(kind == "bands" && !rest.empty())) {
    return std::nullopt;
  }
  std::optional<std::vector<uint32_t>> colours = read_colours(rest);
  if (!colours) return std::nullopt;
  // Repeats the level in red, green and blue, 128 giving 0x808080, and makes it the second band,
  // so the file is twice W wide.
  if (mask) colours->push_back(static_cast<uint32_t>(*mask) * 0x010101);
  return bands_file(*width, *height, *colours, optional);
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  platform::BmpOptionalFields optional = platform::kNoOptionalFields;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--image-size")
      optional.image_size = true;
    else if (word == "--resolution")
      optional.resolution = true;
    else if (word == "--help" || word == "-h") {
      usage(stdout);
      return 0;
    } else if (word == "--version") {
      std::printf("tavpicture %s\n", TAVORIN_VERSION);
      return 0;
    } else
      words.push_back(word);
  }
  // Built before the file is opened, so a refused command does not empty an existing file. Success
  // also means at least four words, so words[1] exists.
  std::optional<std::string> file = picture(words, optional);
  if (!file) {
    usage(stderr);
    return 2;
  }
  std::ofstream out(words[1], std::ios::binary | std::ios::trunc);
  out.write(file->data(), static_cast<std::streamsize>(file->size()));
  if (!out) {
    std::fprintf(stderr, "tavpicture: cannot write %s\n", words[1].c_str());
    return 1;
  }
  return 0;
}
