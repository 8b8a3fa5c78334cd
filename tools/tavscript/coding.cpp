// tavscript encode and decode: the script text XORed with the key of its file.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/script_keys.h"
#include "script_text.h"
#include "tavscript.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

std::string xor_bytes(std::string bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return bytes;
}

const char* key_name(uint8_t key) { return key == kZatScriptKey ? ".zat" : ".dat"; }

int fail(const std::string& why) {
  std::fprintf(stderr, "tavscript: %s\n", why.c_str());
  return 1;
}

}  // namespace

// Without -o the encoded file goes beside its source: into the folder of numbered
// files, or the folder of the one text file.
int encode_script(const Options& options) {
  fs::path from = options.operand.empty() ? fs::path(".") : fs::path(options.operand);
  std::optional<JoinedScript> script;
  fs::path folder = from;
  if (fs::is_directory(from)) {
    script = join_numbered_files(from);
  } else if (auto bytes = read_file(from)) {
    std::optional<std::string> text = script_text(*bytes);
    script = text ? JoinedScript{*text, 1} : JoinedScript{"", 0, 0};
    folder = from.parent_path();
  }
  if (!script) return fail("no script files in " + from.string());
  if (script->unconvertible >= 0)
    return fail("a UTF-8 script file (slot " + std::to_string(script->unconvertible) +
                ") holds a character without a Shift-JIS form, or bytes that are no UTF-8");
  fs::path target = options.output.empty() ? folder / (options.zat ? "tavotxt.zat" : "tavotxt.dat")
                                           : fs::path(options.output);
  uint8_t key = options.zat ? kZatScriptKey : kDatScriptKey;
  if (!write_file(target, xor_bytes(script->text, key)))
    return fail("cannot write " + target.string());
  std::printf("tavscript: wrote %s: %d file%s, %zu bytes\n", target.c_str(), script->files,
              script->files == 1 ? "" : "s", script->text.size());
  return 0;
}

// The key follows the extension; a file named for the other key decodes with that one.
// Every script has a *define label, so a file that shows none with either key is not a
// script, and nothing is written.
int decode_script(const Options& options) {
  const std::string& file = options.operand;
  if (file.empty()) return fail("decode needs the encoded file");
  auto bytes = read_file(file);
  if (!bytes) return fail("cannot read " + file);
  bool zat = fs::path(file).extension() == ".zat";
  uint8_t key = zat ? kZatScriptKey : kDatScriptKey, other = zat ? kDatScriptKey : kZatScriptKey;
  std::string text = xor_bytes(*bytes, key);
  if (!has_define_label(text)) {
    text = xor_bytes(*bytes, other);
    if (!has_define_label(text))
      return fail(file + " is not an encoded script: no *define label with either key");
    key = other;
  }
  fs::path target = options.output.empty() ? fs::path("0.txt") : fs::path(options.output);
  if (!options.force && fs::exists(fs::symlink_status(target)))
    return fail(target.string() + " exists; give --force to overwrite it");
  if (!write_file(target, text)) return fail("cannot write " + target.string());
  std::printf("tavscript: wrote %s: %zu bytes, decoded with the %s key\n", target.c_str(),
              text.size(), key_name(key));
  return 0;
}

}  // namespace tavorin
