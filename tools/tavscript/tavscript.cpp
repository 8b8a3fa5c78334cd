// tavscript: encodes numbered script files into tavotxt.dat / tavotxt.zat, and decodes
// them again, with the engine's own keys.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/script_keys.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Encodes script files by XORing their text with a one-byte key, and decodes them with the same
// operation. For encode, a folder goes through join_numbered_files and a single file through
// as_text_mode, and the result is XORed and written. decode XORs the bytes as they are, with no
// text-mode step. main parses the arguments and returns 2 for a bad command line, while fail gives
// 1 for a file that cannot be read or written.
constexpr int kScriptSlots = 100;

void usage(FILE* out) {
  std::fputs(
      "usage: tavscript encode [--zat] [-o OUTPUT] [SOURCE]\n"
      "         SOURCE: a folder of numbered script files (0.txt … 99.txt, 00.txt … 09.txt;\n"
      "         default the current folder) or one text file. OUTPUT defaults to\n"
      "         tavotxt.dat (tavotxt.zat with --zat).\n"
      "       tavscript decode [-o OUTPUT] FILE\n"
      "         FILE: tavotxt.dat or tavotxt.zat (the key follows the extension).\n"
      "         OUTPUT defaults to 0.txt.\n",
      out);
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nullopt, which differs from an empty file: an empty slot
  // still counts as found.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// What the engine reads from a text file: CR LF as LF, and nothing after a 0x1A byte.
std::string as_text_mode(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1a') break;
    // The CR is skipped and the LF is copied on the next pass; a CR without an LF after it is
    // kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

std::optional<std::string> slot_text(const fs::path& folder, int slot) {
  auto text = read_file(folder / (std::to_string(slot) + ".txt"));
  // The form with a leading zero is a fallback for slots 0 to 9, so 3.txt hides 03.txt.
  if (!text && slot < 10) text = read_file(folder / ("0" + std::to_string(slot) + ".txt"));
  return text;
}

// The slots in the order the engine joins them, each followed by one newline, up to
// the last file found; the engine adds the last newline itself.
std::optional<std::string> join_numbered_files(const fs::path& folder) {
  std::vector<std::optional<std::string>> slots;
  int last = -1;
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    slots.push_back(slot_text(folder, slot));
    if (slots.back()) last = slot;
  }
  if (last < 0) return std::nullopt;
  std::string joined;
  for (int slot = 0; slot <= last; ++slot) {
    // Text mode is applied slot by slot, so a 0x1A byte ends its own file and not the files after
    // it. An empty slot adds only its newline, which keeps later text on the same line numbers.
    if (slots[slot]) joined += as_text_mode(*slots[slot]);
    if (slot < last) joined += '\n';
  }
  return joined;
}

// XOR with the same key undoes itself, so this serves both directions. The bytes are taken by
// value, leaving the caller's string unchanged.
std::string xor_bytes(std::string bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return bytes;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "tavscript: %s\n", why.c_str());
  return 1;
}

int encode(bool zat, const std::string& output, const std::string& source) {
  fs::path from = source.empty() ? fs::path(".") : fs::path(source);
  std::optional<std::string> text;
  if (fs::is_directory(from))
    text = join_numbered_files(from);
  else if (auto bytes = read_file(from))
    text = as_text_mode(*bytes);
  if (!text) return fail("no script files in " + from.string());
  // The default name is relative to the current folder, even when the source is elsewhere.
  std::string target = output.empty() ? (zat ? "tavotxt.zat" : "tavotxt.dat") : output;
  if (!write_file(target, xor_bytes(*text, zat ? kZatScriptKey : kDatScriptKey)))
    return fail("cannot write " + target);
  return 0;
}

int decode(const std::string& output, const std::string& file) {
  if (file.empty()) return fail("decode needs the encoded file");
  auto bytes = read_file(file);
  if (!bytes) return fail("cannot read " + file);
  // The comparison is exact, so every other extension, .ZAT included, selects the .dat key.
  bool zat = fs::path(file).extension() == ".zat";
  std::string target = output.empty() ? "0.txt" : output;
  if (!write_file(target, xor_bytes(*bytes, zat ? kZatScriptKey : kDatScriptKey)))
    return fail("cannot write " + target);
  return 0;
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    usage(stdout);
    return 0;
  }
  bool zat = false;
  std::string output, operand;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--zat" && command == "encode") {
      zat = true;
    } else if (a == "-o" && i + 1 < argc) {
      // The increment consumes the value, so the loop does not take it for the operand.
      output = argv[++i];
    } else if (!a.empty() && a[0] != '-' && operand.empty()) {
      // One operand is accepted; a second one, or an unknown option, falls through to the usage
      // message.
      operand = a;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (command == "encode") return encode(zat, output, operand);
  if (command == "decode") return decode(output, operand);
  usage(stderr);
  return 2;
}
