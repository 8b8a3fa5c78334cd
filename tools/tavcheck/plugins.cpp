// Plug-ins named by string literals: the engine loads a plug-in named x.dll as x.so
// beside the game (then under the name as given), and only a Linux library loads.
// A plug-in whose absence stops the game is an error; one the engine goes on without
// (a layer that draws nothing, pictures or sounds of an extension that do not show, an
// archive that is not read) is a warning.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "resource/archive_directory.h"
#include "resource/archive_names.h"
#include "resource/byte_source.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "tavcheck.h"

namespace tavorin {

namespace {

bool ends_with_dll(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".dll";
}

// A regular file in the game that starts as a Linux library does.
bool loadable_library(const std::string& name) {
  auto path = platform::resolve_path(name);
  // Only a regular file is opened: reading a FIFO would wait forever.
  if (!path || !platform::regular_file_facts(*path)) return false;
  std::ifstream in(*path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' &&
         magic[3] == 'F';
}

std::string so_name(const std::string& name) { return name.substr(0, name.size() - 4) + ".so"; }

// "" when the engine would load the plug-in, else what is wrong with it.
}  // namespace

std::string missing_plugin(const std::string& name) {
  if (name.empty()) return "no plug-in is named";
  if (ends_with_dll(name) && loadable_library(so_name(name))) return "";
  if (loadable_library(name)) return "";
  std::string shown = "the plug-in '" + to_utf8(name) + "'";
  if (ends_with_dll(name)) {
    std::string linux_name = to_utf8(base_name(so_name(name)));
    if (platform::file_exists(name))
      return shown + " is a Windows library (the engine loads " + linux_name + ")";
    return shown + " is not in the game folder (as " + linux_name + ")";
  }
  return shown + " is not in the game folder";
}

namespace {

std::string before(const std::string& text, char mark) { return text.substr(0, text.find(mark)); }

std::string after(const std::string& text, char mark) {
  size_t at = text.find(mark);
  return at == std::string::npos ? "" : text.substr(at + 1);
}

bool literal_number(const OperandText& op, int& value) {
  if (op.literal || op.text.empty() ||
      op.text.find_first_not_of("-0123456789") != std::string::npos)
    return false;
  value = std::atoi(op.text.c_str());
  return true;
}

// The operand at which a scene command's effect number stands (its time and mask follow).
int effect_operand(const std::string& command) {
  if (command == "print") return 0;
  if (command == "bg" || command == "cl" || command == "humanorder") return 1;
  if (command == "ld") return 2;
  if (command == "tal") return 3;
  return -1;
}

}  // namespace

bool simple_archive_holds(const std::string& archive, const std::string& name) {
  auto disk_path = find_plain_file(archive);
  if (!disk_path) return false;
  ByteSource source;
  SimpleEntry entry;
  return open_file_source(source, *disk_path, 0, UINT64_MAX) &&
         find_simple_entry(source, normalise_archive_name(name), entry) == SimpleLookup::Found;
}

void check_plugins(Findings& findings, const std::string& command,
                   const std::vector<OperandText>& ops) {
  auto literal = [&](size_t i) { return i < ops.size() && ops[i].literal; };
  if (command == "exec_dll" && literal(0)) {
    std::string problem = missing_plugin(before(ops[0].text, '/'));
    if (!problem.empty()) findings.error(ops[0].start, problem + ": exec_dll stops the game");
  } else if (command == "setlayer" && literal(2)) {
    std::string problem = missing_plugin(before(ops[2].text, '/'));
    if (!problem.empty()) findings.warning(ops[2].start, problem + ": the layer does nothing");
  } else if (command == "spi" && literal(0)) {
    std::string problem = missing_plugin(before(ops[0].text, '|'));
    if (!problem.empty())
      findings.warning(ops[0].start, problem + ": pictures ending in ." +
                                         to_utf8(after(ops[0].text, '|')) + " show nothing");
  } else if (command == "soundpressplgin" && literal(0)) {
    std::string problem = missing_plugin(before(ops[0].text, '|'));
    if (!problem.empty())
      findings.warning(ops[0].start, problem + ": sounds ending in ." +
                                         to_utf8(after(ops[0].text, '|')) + " do not play");
  } else if (command == "arc" && literal(0)) {
    std::string archive = before(ops[0].text, '|');
    std::string plugin = after(ops[0].text, '|');
    if (!find_plain_file(archive)) {
      findings.warning(ops[0].start,
                       "the archive '" + to_utf8(archive) + "' is not in the game folder");
    } else if (base_name(plugin) != "tavunarc.dll") {
      std::string problem = missing_plugin(plugin);
      if (!problem.empty())
        findings.warning(ops[0].start, problem + ": nothing in '" + to_utf8(archive) + "' is read");
    }
  } else {
    int at = effect_operand(command);
    int effect = 0;
    if (at >= 0 && literal(at + 2) && static_cast<size_t>(at) < ops.size() &&
        literal_number(ops[at], effect) && effect == 99) {
      std::string problem = missing_plugin(before(ops[at + 2].text, '/'));
      if (!problem.empty())
        findings.error(ops[at + 2].start, problem + ": the effect stops the game");
    }
  }
}

}  // namespace tavorin
