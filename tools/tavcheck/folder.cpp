// The files of the game folder: which script the engine reads, the archives, and the
// resources the script names.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "resource/archive_names.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "tavcheck.h"

namespace tavorin {

namespace {

bool has_file(const std::string& name) { return platform::file_exists(name); }

std::string numbered_name(int slot) { return std::to_string(slot) + ".txt"; }

// Valid UTF-8 with characters beyond ASCII: Shift-JIS text of any length almost never is.
bool is_utf8_text(const std::string& bytes) {
  bool beyond_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = bytes[i];
    int more = b < 0x80             ? 0
               : (b & 0xE0) == 0xC0 ? 1
               : (b & 0xF0) == 0xE0 ? 2
               : (b & 0xF8) == 0xF0 ? 3
                                    : -1;
    if (more < 0 || (more == 1 && b < 0xC2)) return false;
    if (i + more >= bytes.size()) return false;  // cut short
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    beyond_ascii |= more > 0;
    i += more + 1;
  }
  return beyond_ascii;
}

void check_utf8_without_mark(Findings& findings, const std::string& name) {
  auto path = platform::resolve_path(name);
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return;
  if (is_utf8_text(bytes))
    findings.folder(Severity::Error, name,
                    "UTF-8 text without the byte-order mark is read as Shift-JIS; start the "
                    "file with the mark (EF BB BF)");
}

}  // namespace

SecondArchiveFolders second_archive_folders;

namespace {

// The TAV archives of the folders `tavdir` and `addtavdir` name: the second folder is
// set at any time of the run, so each folder it is ever given counts.
bool in_tav_archives(const std::string& name) {
  if (!resource_settings.archive_mode) return false;
  if (archives_contain(name) || second_archive_folders.unknown) return true;
  std::string second = resource_settings.ArchiveFolder2;
  bool found = false;
  for (const std::string& folder : second_archive_folders.named) {
    resource_settings.ArchiveFolder2 = folder;
    if ((found = archives_contain(name))) break;
  }
  resource_settings.ArchiveFolder2 = second;
  return found;
}

// The plug-in archives of `arc`; one read by a plug-in of its own cannot be looked
// into without running it, so what it may hold counts as there.
bool in_plugin_archives(const std::string& name) {
  for (const std::string& setting : resource_settings.ArchivePlugins) {
    size_t bar = setting.find('|');
    std::string archive = setting.substr(0, bar);
    std::string plugin = bar == std::string::npos ? std::string() : setting.substr(bar + 1);
    if (base_name(plugin) == "tavunarc.dll") {
      if (simple_archive_holds(archive, name)) return true;
    } else if (find_plain_file(archive) && missing_plugin(plugin).empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool resource_exists(const std::string& name) {
  return find_plain_file(name) || in_tav_archives(name) || in_plugin_archives(name);
}

void check_folder(Findings& findings, bool archive_mode) {
  bool text_files = has_file("0.txt") || has_file("00.txt");
  for (const char* encoded : {"tavotxt.dat", "tavotxt.zat"})
    if (text_files && has_file(encoded))
      findings.folder(Severity::Warning, has_file("0.txt") ? "0.txt" : "00.txt",
                      std::string("the text files are read and ") + encoded + " is not");
  if (!archive_mode) {
    std::string folder = resource_settings.ArchiveFolder;
    for (int number = 0; number <= 9; ++number) {
      std::string archive = number == 0 ? "arc.tav" : "arc" + std::to_string(number) + ".tav";
      if (!folder.empty()) archive = folder + "\\" + archive;
      if (has_file(archive))
        findings.folder(Severity::Warning, archive,
                        "the define block has no 'tav', so nothing in this archive is read");
    }
  }
  if (text_files) {
    for (int slot = 0; slot < 100; ++slot) {
      if (has_file(numbered_name(slot))) check_utf8_without_mark(findings, numbered_name(slot));
      if (slot < 10 && has_file("0" + numbered_name(slot)))
        check_utf8_without_mark(findings, "0" + numbered_name(slot));
    }
  }
}

}  // namespace tavorin
