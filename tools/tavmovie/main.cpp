// tavmovie: writes the movies that test games, benchmarks and the demo are made of —
// segments of solid colour, each with its own sine tone, or a moving pattern, in any
// container and codec FFmpeg writes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tavmovie.h"

namespace tavorin {

namespace {

// Turns the command line into a `Movie`, has it written, and then shortens the file if a cut was
// asked for. `run` handles help and version, `read_arguments` fills the description word by word
// with `number` and `segment`, and `write_movie` does the encoding. Parsing gives no reason for a
// refusal: a bad word leads to the usage text on stderr and status 2, while a movie that cannot be
// written gives status 1.
void usage(FILE* out) {
  std::fputs(
      "usage: tavmovie FILE W H SEGMENT... [--fps N] [--codec C] [--audio-codec C]\n"
      "                [--amplitude A] [--no-sound] [--pattern] [--cut BYTES]\n"
      "       tavmovie --help | --version\n"
      "  SEGMENT   RRGGBB:MS or RRGGBB:MS:HZ, a solid colour for MS milliseconds with a\n"
      "            sine of HZ under it (0 or none: silence)\n"
      "  --fps     frames a second (default 10)\n"
      "  --codec   rawvideo (default; 24-bit BGR rows, exact colours), mpeg4, mjpeg,\n"
      "            mpeg1video, ffv1, libx264 ...\n"
      "  --audio-codec   default pcm_s16le; aac for .mp4 and .mov, mp2 for .mpg\n"
      "  --amplitude     the sine's peak, of 32767 (default 8192)\n"
      "  --no-sound      no sound stream at all\n"
      "  --pattern       bands that move a pixel a frame over the colour, so that every\n"
      "                  frame differs (for measuring decoders)\n"
      "  --cut           the file ends after BYTES bytes (a damaged movie)\n"
      "The container is chosen by the file's extension (.avi, .mkv, .mp4, .mpg ...).\n"
      "The sound is 44100 Hz stereo. Folders in FILE are made as needed.\n",
      out);
}

std::optional<long> number(const std::string& text, long low, long high) {
  char* end = nullptr;
  // The whole text must be a number, so `end` has to reach the terminator. An empty text would
  // pass that test as 0 and is refused separately; a value too large for a long is clamped by
  // strtol and then fails the range check.
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

// RRGGBB:MS[:HZ]
std::optional<Segment> segment(const std::string& text) {
  size_t colon = text.find(':');
  // Six characters must come before the first colon, which also refuses a text with no colon.
  // `ff0000:500:440` leaves `500:440`, giving 500 ms and 440 Hz.
  if (colon != 6) return std::nullopt;
  char* end = nullptr;
  // strtoul and strtod leave `end` inside the string they read: it must outlive the check.
  const std::string colour = text.substr(0, 6);
  unsigned long rgb = std::strtoul(colour.c_str(), &end, 16);
  if (*end != '\0') return std::nullopt;
  std::string rest = text.substr(7);
  size_t second = rest.find(':');
  // With no second colon `second` is npos, and substr then takes all of the rest.
  auto ms = number(rest.substr(0, second), 1, 3600000);
  if (!ms) return std::nullopt;
  Segment s;
  s.rgb = static_cast<uint32_t>(rgb);
  s.ms = static_cast<int>(*ms);
  if (second != std::string::npos) {
    const std::string hz = rest.substr(second + 1);
    s.hz = std::strtod(hz.c_str(), &end);
    if (*end != '\0' || s.hz < 0) return std::nullopt;
  }
  return s;
}

bool read_arguments(int argc, char** argv, Movie& m) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      positional.push_back(word);
      continue;
    }
    if (word == "--no-sound") {
      m.sound = false;
      continue;
    }
    if (word == "--pattern") {
      m.pattern = true;
      continue;
    }
    // The options left all take a value, so one at the very end of the line is refused.
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    std::optional<long> n;
    // A number out of range makes its condition false, and the chain then falls through to the
    // final refusal, just as an unknown option does.
    if (word == "--fps" && (n = number(value, 1, 240)))
      m.fps = static_cast<int>(*n);
    else if (word == "--amplitude" && (n = number(value, 0, 32767)))
      m.amplitude = static_cast<int>(*n);
    else if (word == "--cut" && (n = number(value, 0, 1L << 30)))
      m.cut_after = *n;
    else if (word == "--codec")
      m.codec = value;
    else if (word == "--audio-codec")
      m.audio_codec = value;
    else
      return false;
  }
  // A path, a width, a height and at least one segment; the writer relies on the list of segments
  // not being empty.
  if (positional.size() < 4) return false;
  m.path = positional[0];
  auto w = number(positional[1], 2, 4096), h = number(positional[2], 2, 4096);
  if (!w || !h) return false;
  m.width = static_cast<int>(*w);
  m.height = static_cast<int>(*h);
  for (size_t i = 3; i < positional.size(); ++i) {
    auto s = segment(positional[i]);
    if (!s) return false;
    m.segments.push_back(*s);
  }
  return true;
}

int run(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    usage(stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("tavmovie %s\n", TAVORIN_VERSION);
    return 0;
  }
  Movie movie;
  if (!read_arguments(argc, argv, movie)) {
    usage(stderr);
    return 2;
  }
  std::filesystem::path file(movie.path);
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::string error;
  if (!write_movie(movie, error)) {
    std::fprintf(stderr, "tavmovie: %s: %s\n", movie.path.c_str(), error.c_str());
    return 1;
  }
  // Only a longer file is resized, since resize_file would pad a shorter one with zeros up to the
  // limit. The writer has already closed the movie here.
  if (movie.cut_after >= 0 &&
      std::filesystem::file_size(file, ignored) > static_cast<uintmax_t>(movie.cut_after))
    std::filesystem::resize_file(file, static_cast<uintmax_t>(movie.cut_after), ignored);
  return ignored ? 1 : 0;
}

}  // namespace

}  // namespace tavorin

int main(int argc, char** argv) { return tavorin::run(argc, argv); }
