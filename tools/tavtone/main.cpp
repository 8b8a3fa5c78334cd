// tavtone: writes the sounds that test games and the demo are made of — sine tones as
// wave or Ogg Vorbis files, and melodies as Standard MIDI Files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tavtone.h"

namespace tavorin {

namespace {

void usage(FILE* out) {
  std::fputs(
      "usage: tavtone wave FILE HZ MS [--rate R] [--channels N] [--amplitude A] [--bits 8|16]\n"
      "                              [--format-length N] [--cut BYTES]\n"
      "       tavtone ogg FILE HZ MS [--rate R] [--channels N] [--amplitude A]\n"
      "       tavtone midi FILE KEY MS [KEY MS]... [--program P]\n"
      "       tavtone --help | --version\n"
      "  wave   a sine of HZ for MS milliseconds, 16-bit PCM (8-bit unsigned with --bits 8);\n"
      "         --format-length pads the format chunk with zeros to N bytes, --cut ends the\n"
      "         file after BYTES bytes\n"
      "  ogg    the same sine in Ogg Vorbis\n"
      "  midi   the keys one after another (69 is A 440 Hz) on General MIDI program P (0,\n"
      "         the piano), each held for its MS\n"
      "Defaults: --rate 44100 --channels 2 --amplitude 8192 (of 32767). The sine is taken\n"
      "half a sample late, so no sample of a tone with an even number of samples a period\n"
      "is 0. Folders in FILE are made as needed.\n",
      out);
}

// The whole text must be a decimal number within low and high. Empty text needs its own test,
// because strtol stops at once on the terminator and would look like a clean 0. A tail as in "12x"
// leaves end on the x, and a number too big for long is clamped to its limit, which the range
// check then turns down.
std::optional<long> number(const std::string& text, long low, long high) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

struct Arguments {
  std::vector<std::string> positional;
  Tone tone;
  WaveLayout layout;
  int program = 0;
};

// The options after KIND FILE; false on one it does not know or a bad value.
bool read_options(int argc, char** argv, Arguments& a) {
  // Starts at 2 to skip the kind, so FILE is gathered as the first positional and run takes it off
  // later. The kind is not looked at here: --program is accepted for a wave too, and make_file
  // just doesn't use it.
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    // Only a double dash makes an option, so options and positionals may be mixed in any order,
    // and a word such as -5 is kept as a positional for the number checks to refuse.
    if (word.rfind("--", 0) != 0) {
      a.positional.push_back(word);
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    std::optional<long> n;
    // Each test parses the value with its own range. A known option with a bad value makes its
    // condition false, matches none of the later names and ends in the last else, like an unknown
    // option.
    if (word == "--rate" && (n = number(value, 1000, 192000)))
      a.tone.rate = static_cast<int>(*n);
    else if (word == "--channels" && (n = number(value, 1, 2)))
      a.tone.channels = static_cast<int>(*n);
    else if (word == "--amplitude" && (n = number(value, 0, 32767)))
      a.tone.amplitude = static_cast<int>(*n);
    else if (word == "--bits" && (n = number(value, 8, 16)) && (*n == 8 || *n == 16))
      a.layout.bits = static_cast<int>(*n);
    else if (word == "--format-length" && (n = number(value, 16, 65536)))
      a.layout.format_length = static_cast<int>(*n);
    else if (word == "--cut" && (n = number(value, 0, 1L << 30)))
      a.layout.cut_after = *n;
    else if (word == "--program" && (n = number(value, 0, 127)))
      a.program = static_cast<int>(*n);
    else
      return false;
  }
  return true;
}

// KIND FILE HZ MS for the tones.
bool read_tone(Arguments& a) {
  // FILE is already gone, so just HZ and MS may be left.
  if (a.positional.size() != 2) return false;
  char* end = nullptr;
  a.tone.hz = std::strtod(a.positional[0].c_str(), &end);
  auto ms = number(a.positional[1], 1, 3600000);
  // An empty HZ passes the end test but parses as 0, which the lower bound refuses.
  if (*end != '\0' || a.tone.hz <= 0 || !ms) return false;
  a.tone.ms = static_cast<int>(*ms);
  return true;
}

// Takes KEY MS pairs: "69 500 72 250" gives two notes. An odd count, no pair at all or one bad
// number refuses the whole melody, so no partial list gets out.
std::optional<std::vector<Note>> read_notes(const Arguments& a) {
  if (a.positional.empty() || a.positional.size() % 2 != 0) return std::nullopt;
  std::vector<Note> notes;
  for (size_t i = 0; i < a.positional.size(); i += 2) {
    auto key = number(a.positional[i], 0, 127);
    auto ms = number(a.positional[i + 1], 1, 600000);
    if (!key || !ms) return std::nullopt;
    notes.push_back({static_cast<int>(*key), static_cast<int>(*ms)});
  }
  return notes;
}

std::optional<std::string> make_file(const std::string& kind, Arguments& a) {
  // Melodies branch off first because their positionals are pairs of any count, while read_tone
  // insists on exactly two.
  if (kind == "midi") {
    auto notes = read_notes(a);
    if (!notes) return std::nullopt;
    return midi_file(*notes, a.program);
  }
  if (!read_tone(a)) return std::nullopt;
  if (kind == "wave") return wave_file(a.tone, a.layout);
  if (kind == "ogg") return ogg_file(a.tone);
  return std::nullopt;
}

bool write(const std::string& path, const std::string& bytes) {
  std::filesystem::path file(path);
  // A failed folder creation isn't reported here: the stream then can't open and the result below
  // is false.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  // Flushing before the test brings out errors of bytes still in the buffer, which the destructor
  // would swallow.
  return static_cast<bool>(out.flush());
}

int run(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    usage(stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("tavtone %s\n", TAVORIN_VERSION);
    return 0;
  }
  Arguments a;
  if (argc < 3 || !read_options(argc, argv, a)) {
    usage(stderr);
    return 2;
  }
  std::string path = a.positional.front();
  a.positional.erase(a.positional.begin());
  auto bytes = make_file(first, a);
  // Exit status 2 means the arguments were refused, 1 below that the file could not be written.
  if (!bytes) {
    usage(stderr);
    return 2;
  }
  if (!write(path, *bytes)) {
    std::fprintf(stderr, "tavtone: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace tavorin

int main(int argc, char** argv) { return tavorin::run(argc, argv); }
