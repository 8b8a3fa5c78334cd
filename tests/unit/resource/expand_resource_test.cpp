// The resource open chain: plain files, TAV archives, the simple archive and archive
// plug-ins, and where extracted entries go.
#include <filesystem>
#include <sstream>

#include "engine/errors.h"
#include "game_folder.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "resource/archive_names.h"
#include "zip_writer.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

class ExpandResource : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    resource_settings.archive_mode = 1;
  }

  std::string expand(const std::string& name) {
    std::string path;
    return expand_resource(name, path) ? path : "(none)";
  }
  std::string temp(const std::string& name) { return platform::temp_folder() + name; }

  // The message of the script error that `run` ends with, as the trace gives it.
  std::string error_message(const std::function<void()>& run) {
    std::string trace = game_ + "/trace.jsonl", error;
    EXPECT_TRUE(platform::open_trace(trace, error)) << error;
    EXPECT_THROW(run(), ProgramExit);
    platform::close_trace();
    EXPECT_TRUE(platform::make_temp_folder(error)) << error;  // the error removed it
    std::string lines = read(trace);
    size_t at = lines.find("\"message\":\"");
    if (at == std::string::npos) return "(no error)";
    std::string message;
    for (at += 11; at < lines.size() && lines[at] != '"'; ++at)
      message += lines[at] == '\\' ? lines[++at] : lines[at];
    return message;
  }

  void install_zip_plugin(const std::string& as) {
    fs::copy_file(TAVORIN_BINARY_DIR "/plugins/ziparc/ziparc.so", fs::path(game_) / as,
                  fs::copy_options::overwrite_existing);
  }
};

TEST_F(ExpandResource, APlainFileWins) {
  write("BGM.ogg", "plain");
  write("arc.tav", write_tav_archive({stored("bgm.ogg", "packed")}, 0));
  EXPECT_EQ(read(expand("bgm.ogg")), "plain");
}

TEST_F(ExpandResource, EntriesGoToTheTemporaryFolderUnderTheirBaseName) {
  write("arc.tav",
        write_tav_archive({stored("se\\a.wav", "first"), lzss("voice\\a.wav", "second, coded"),
                           stored("..\\..\\up.txt", "up")},
                          0));
  EXPECT_EQ(expand("se/a.wav"), temp("a.wav"));
  std::ifstream reader(temp("a.wav"), std::ios::binary);  // a player still reading it
  EXPECT_EQ(expand("voice\\a.wav"), temp("a.wav"));
  EXPECT_EQ(read(temp("a.wav")), "second, coded");
  // The old file was replaced, not rewritten: its reader still gets the old bytes.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()),
            "first");
  EXPECT_EQ(expand("../../up.txt"), temp("up.txt"));
  EXPECT_EQ(read(temp("up.txt")), "up");
}

// A name that climbs out of the game folder finds no plain file there, but the archives
// are still asked. Each refusal is one trace line; an archive folder outside is refused
// at its first lookup only, not at every one.
TEST_F(ExpandResource, NamesLeadingOutOfTheGameReadAsMissing) {
  fs::path game(game_);
  std::string sibling = game.filename().string() + "-outside";
  std::ofstream(game.parent_path() / sibling) << "outside";
  fs::path archives = game.parent_path() / (sibling + "-archives");
  fs::create_directories(archives);
  write("../" + archives.filename().string() + "/arc.tav",
        write_tav_archive({stored("a.txt", "A")}, 0));
  std::string name = "..\\" + sibling;
  write("arc.tav", write_tav_archive({stored(normalise_archive_name(name), "packed")}, 0));
  std::string trace = game_ + "/trace.jsonl", error;
  ASSERT_TRUE(platform::open_trace(trace, error)) << error;
  EXPECT_EQ(read(expand(name)), "packed");
  resource_settings.ArchiveFolder = "..\\" + sibling + "-archives";
  EXPECT_EQ(expand("a.txt"), "(none)");
  recheck_after_rewrite();
  EXPECT_EQ(expand("b.txt"), "(none)");
  platform::close_trace();
  fs::remove(game.parent_path() / sibling);
  fs::remove_all(archives);
  std::vector<std::string> events;  // each line without its time
  std::istringstream lines(read(trace));
  for (std::string line; std::getline(lines, line);) events.push_back(line.substr(line.find(',')));
  EXPECT_EQ(events,
            (std::vector<std::string>{
                ",\"ev\":\"refused\",\"file\":\"..\\\\" + sibling + "\"}",
                ",\"ev\":\"refused\",\"file\":\"..\\\\" + sibling + "-archives\\\\arc.tav\"}",
            }));
}

TEST_F(ExpandResource, NotFound) {
  write("arc.tav", write_tav_archive({stored("a.txt", "A")}, 0));
  EXPECT_EQ(expand("b.txt"), "(none)");
  resource_settings.archive_mode = 0;
  EXPECT_EQ(expand("a.txt"), "(none)");
}

TEST_F(ExpandResource, EntriesThatCannotBeExpanded) {
  write("arc.tav",
        write_tav_archive({{"pic.bmp", 1, Bytes(20, 0), 60}, stored("dir\\..", "x")}, 0));
  EXPECT_EQ(error_message([&] { expand("pic.bmp"); }),
            platform::sjis_to_utf8(platform::sjis("pic.bmpが開けませんでした。")));
  EXPECT_EQ(error_message([&] { expand("dir\\.."); }),
            platform::sjis_to_utf8(platform::sjis("dir\\..が開けませんでした。")));
}

TEST_F(ExpandResource, AShortArchiveGivesWhatItHolds) {
  // The record says 1000 bytes; the file ends after 4 of them.
  Bytes arc = write_tav_archive({{"big.dat", 0, Bytes{'d', 'a', 't', 'a'}, 1000}}, 0);
  arc[6 + 8 + 1 + 4 + 3] = 4;  // packed_size 4, so the record stays inside the file
  write("arc.tav", arc);
  EXPECT_EQ(read(expand("big.dat")), "data");
}

Bytes simple_archive(const std::vector<std::pair<std::string, std::string>>& files) {
  Bytes out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
  };
  uint32_t directory = 6;
  for (const auto& f : files) directory += uint32_t(f.first.size()) + 9;
  put(uint32_t(files.size()), 2);
  put(directory, 4);
  uint32_t offset = 0;
  for (const auto& [name, data] : files) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    put(offset, 4);
    put(uint32_t(data.size()), 4);
    offset += uint32_t(data.size());
  }
  for (const auto& f : files) out.insert(out.end(), f.second.begin(), f.second.end());
  return out;
}

TEST_F(ExpandResource, TheSimpleArchiveIsReadByTheEngine) {
  write("data.arc", simple_archive({{"bg\\one.bmp", "one"}, {"se\\two.wav", "two"}}));
  Bytes cut = simple_archive({{"se\\cut.wav", "cut"}});
  write("cut.arc", Bytes(cut.begin(), cut.begin() + 10));
  // No library of that name exists: the engine reads the archive itself.
  resource_settings.ArchivePlugins = {"cut.arc|plugins\\tavunarc.dll",
                                      "data.arc|plugins\\tavunarc.dll"};
  EXPECT_EQ(expand("SE/Two.wav"), temp("two.wav"));
  EXPECT_EQ(read(temp("two.wav")), "two");
  EXPECT_EQ(expand("se\\cut.wav"), "(none)");  // a directory cut short is not found
  resource_settings.ArchivePlugins = {"data.arc|plugins\\TAVUNARC.DLL"};
  EXPECT_EQ(expand("bg\\one.bmp"), "(none)");  // the name is compared with its case
}

TEST_F(ExpandResource, ArchivePluginsAreAskedInOrderAfterTheTavArchives) {
  install_zip_plugin("ziparc.so");
  write("arc.tav", write_tav_archive({stored("bg\\both.txt", "from tav")}, 0));
  write("first.zip", zip_archive({{"readme.txt", "first"}}));
  write(
      "Pics.zip",
      zip_archive({{"BG/Title.TXT", "title from zip"}, {"bg/both.txt", "from zip"}, {"dir/", ""}}));
  resource_settings.ArchivePlugins = {"missing.zip|ziparc.dll", "first.zip|nothing.dll",
                                      "first.zip|ziparc.dll", "pics.zip|ziparc.dll"};
  // The plug-in writes the entry under its own file name, which the path follows.
  EXPECT_EQ(expand("bg\\title.txt"), temp("Title.TXT"));
  EXPECT_EQ(read(temp("Title.TXT")), "title from zip");
  EXPECT_EQ(read(expand("bg\\both.txt")), "from tav");
  EXPECT_EQ(read(expand("readme.txt")), "first");
  EXPECT_EQ(expand("dir"), "(none)");
  EXPECT_EQ(expand("bg\\none.txt"), "(none)");
}

TEST_F(GameFolderTest, PluginLibraryCacheHas256Slots) {
  free_plugin_libraries();
  for (const char* copy : {"ziparc.so", "late.so"})
    fs::copy_file(TAVORIN_BINARY_DIR "/plugins/ziparc/ziparc.so", fs::path(game_) / copy);
  EXPECT_NE(get_plugin_proc("ziparc.dll", "GetFileInfo"), nullptr);
  EXPECT_EQ(get_plugin_proc("ziparc.dll", "NoSuchExport"), nullptr);
  // Libraries that cannot be loaded use up their slots too.
  for (int i = 0; i < 255; ++i)
    EXPECT_EQ(get_plugin_proc("missing" + std::to_string(i) + ".dll", "GetFile"), nullptr);
  EXPECT_EQ(get_plugin_proc("late.dll", "GetFile"), nullptr);    // the 257th name
  EXPECT_NE(get_plugin_proc("ziparc.dll", "GetFile"), nullptr);  // names held still work
  free_plugin_libraries();
  EXPECT_NE(get_plugin_proc("late.dll", "GetFile"), nullptr);
  free_plugin_libraries();
}

}  // namespace

}  // namespace tavorin
