// Command lines, INI and registry files, plug-in libraries, started programs and the lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/clock.h"
#include "platform/common/profile_files.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"
#include "scratch_folder.h"

namespace tavorin {

using platform::sjis;
using Args = std::vector<std::string>;

namespace {

TEST(CommandLine, SplitsAsAWindowsProgramDoes) {
  struct Case {
    std::string line;
    Args expected;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog\t a  ", {"prog", "a"}},
      {"", {}},
      {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
      {"C:\\dir\\ x", {"C:\\dir\\", "x"}},  // the program name keeps its backslashes
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\\\b", {"p", "a\\\\b"}},        // backslashes before no quote are literal
      {"p a\\\"b", {"p", "a\"b"}},          // 2n+1 backslashes: n and a literal quote
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},  // 2n backslashes: n, and the quote toggles
      {"p \"a\"\"b\"", {"p", "a\"b"}},      // "" inside quotes is a literal quote
      {"p \"\"", {"p", ""}},
      {"p ab\"c d\"e", {"p", "abc de"}},
      {"p " + sjis("表示") + " x",
       {"p", sjis("表示"), "x"}},  // the trail byte 0x5C is no backslash
      {"p \"" + sjis("表") + "\" x", {"p", sjis("表"), "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::split_command_line(c.line), c.expected) << c.line;
}

TEST(ProfileFiles, ReadsValuesAsTheWindowsCallDoes) {
  const std::string ini =
      "top=outside\r\n"
      "[Setup]\r\n"
      "  Name = Tavorin Game  \r\n"
      "quoted=\"  spaced  \"\r\n"
      "single='x'\r\n"
      "half=\"open\r\n"
      "empty=\r\n"
      "name=second\r\n"
      "[ other ]\n"
      "name=other\n"
      "long=" +
      std::string(300, 'a') +
      "\n"
      "kanji=" +
      std::string(127, 'a') + sjis("表") + std::string(200, 'b') + "\n";
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"setup", "NAME", "Tavorin Game"},  // case-insensitive, trimmed, the first match wins
      {"Setup", "quoted", "  spaced  "},  // one pair of quotes removed, blanks inside kept
      {"Setup", "single", "x"},
      {"Setup", "half", "\"open"},
      {"Setup", "empty", ""},
      {"Setup", "top", ""},        // keys before any section belong to none
      {"Other", "name", "other"},  // blanks inside the brackets are trimmed
      {"other", "long", std::string(255, 'a')},
      {"other", "kanji", std::string(127, 'a') + sjis("表") + std::string(126, 'b')},
      {"missing", "name", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::profile_value(ini, c.section, c.key), c.expected)
        << c.section << "/" << c.key;
}

TEST(ProfileFiles, FindsIniFilesAndTheRegistry) {
  ScratchFolder config, game;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  std::string error;
  ASSERT_TRUE(platform::enter_game_folder(game.path(), error));
  config.write("tavorin/windows/win.ini", "[Desktop]\nWallpaper=none\n");
  game.write("data/Game.INI", "[a]\nb=in the game\n");
  config.write("tavorin/registry.ini", "[Software\\Maker\\Game]\nInstallPath=C:\\ゲーム\n");

  EXPECT_EQ(platform::read_ini_value("WIN.INI", "desktop", "wallpaper"), "none");
  EXPECT_EQ(platform::read_ini_value("data\\game.ini", "a", "b"), "in the game");
  EXPECT_EQ(platform::read_ini_value("game.ini", "a", "b"), "");  // a bare name is not in the game
  EXPECT_EQ(platform::read_registry_value("software\\maker\\GAME", "installpath"),
            sjis("C:\\ゲーム"));
  EXPECT_EQ(platform::read_registry_value("Software\\Maker", "InstallPath"), "");
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::current_path("/");
}

TEST(Libraries, OpenOnlyWhatTheGameFolderHolds) {
  ScratchFolder game;
  std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libm.so.6", game / "Effect.so");
  std::string error;
  ASSERT_TRUE(platform::enter_game_folder(game.path(), error));
  void* library = platform::open_library("effect.DLL");  // x.dll is looked for as x.so
  ASSERT_NE(library, nullptr);
  EXPECT_NE(platform::library_symbol(library, "cos"), nullptr);
  EXPECT_EQ(platform::library_symbol(library, "no_such_symbol"), nullptr);
  platform::close_library(library);
  EXPECT_EQ(platform::open_library("libm.so.6"), nullptr);  // never the system's search path
  EXPECT_EQ(platform::open_library("missing.dll"), nullptr);
  std::filesystem::current_path("/");
}

TEST(Programs, RunWithoutAShellAndReplyThroughThePipe) {
  int pid =
      platform::start_program({"/bin/sh", "-c", "printf 'x20 10' >&$TAVORIN_REPLY_FD; exit 0"});
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 500 && platform::program_running(pid); ++i) usleep(10000);
  EXPECT_FALSE(platform::program_running(pid));
  EXPECT_EQ(platform::program_reply(pid), 20);
  EXPECT_EQ(platform::program_reply(pid), 10);
  EXPECT_EQ(platform::program_reply(pid), 0);

  // Arguments are passed as they are: no shell expands or splits them.
  ScratchFolder out;
  pid = platform::start_program({"/bin/touch", out / "a;$(echo b) c"});
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 500 && platform::program_running(pid); ++i) usleep(10000);
  EXPECT_TRUE(std::filesystem::exists(out / "a;$(echo b) c"));
  EXPECT_EQ(platform::start_program({"no-such-program-anywhere"}), -1);
}

// A run that asks before a program starts, as the desktop does, with these answers.
void start_asking_run(const ScratchFolder& scratch, const std::string& answers) {
  scratch.write("events", answers);
  platform::HeadlessOptions options;
  options.events_file = scratch / "events";
  options.programs = platform::ProgramPermission::Ask;
  std::string error;
  ASSERT_TRUE(platform::start_backend(platform::BackendKind::Headless, options, error)) << error;
}

TEST(ProgramConsent, ThePlayerIsAskedOnceForEachGame) {
  ScratchFolder data, game, other_game, scratch;
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  std::string error;
  ASSERT_TRUE(platform::enter_game_folder(game.path(), error));
  start_asking_run(scratch, "answer yes\nanswer no\n");
  EXPECT_TRUE(platform::may_start_program("winexec", "a.exe"));
  EXPECT_TRUE(platform::may_start_program("shell", "b.txt"));  // the no waits in vain
  start_asking_run(scratch, "answer no\n");                    // a later run of that game
  EXPECT_TRUE(platform::may_start_program("winexec", "c.exe"));

  ASSERT_TRUE(platform::enter_game_folder(other_game.path(), error));
  EXPECT_FALSE(platform::may_start_program("winexec", "a.exe"));  // another game asks anew
  start_asking_run(scratch, "answer yes\n");
  EXPECT_FALSE(platform::may_start_program("winexec", "a.exe"));  // and keeps its no
  platform::init_for_tests();
  unsetenv("XDG_DATA_HOME");
  std::filesystem::current_path("/");
}

// The settings file is outside input: what is not one of its two lines asks again.
TEST(ProgramConsent, ASettingsFileOfAnotherFormAsksAgain) {
  ScratchFolder data, game, scratch;
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  std::string error;
  ASSERT_TRUE(platform::enter_game_folder(game.path(), error));
  std::string settings;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
    settings = entry.path().string();
  EXPECT_EQ(settings, "");  // nothing is there before the first question
  start_asking_run(scratch, "answer yes\n");
  ASSERT_TRUE(platform::may_start_program("winexec", "a.exe"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
    if (entry.is_regular_file()) settings = entry.path().string();
  ASSERT_EQ(std::filesystem::path(settings).filename(), "tavorin-settings.ini");
  const std::string kinds[] = {"", "programs=yes ", "programs = yes\n", "Programs=Yes\n",
                               std::string(5000, '#') + "\nprograms=yes\n"};
  for (const auto& text : kinds) {
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
    start_asking_run(scratch, "answer no\n");
    EXPECT_FALSE(platform::may_start_program("winexec", "a.exe")) << text;
    EXPECT_NE(read_file(settings).find("programs=no\n"), std::string::npos) << text;  // asked
  }
  platform::init_for_tests();
  unsetenv("XDG_DATA_HOME");
  std::filesystem::current_path("/");
}

// The lock is per process, so a second copy is played by a child.
int lock_in_child(const std::string& folder) {
  pid_t child = fork();
  if (child == 0) {
    platform::release_instance_lock();  // the inherited descriptor shares the parent's lock
    _exit(platform::acquire_instance_lock(folder) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WEXITSTATUS(status);
}

TEST(InstanceLock, RefusesASecondCopyOfTheSameGameOnly) {
  ScratchFolder runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  ASSERT_TRUE(platform::acquire_instance_lock("/games/one"));
  EXPECT_EQ(lock_in_child("/games/one"), 1);
  EXPECT_EQ(lock_in_child("/games/two"), 0);
  platform::release_instance_lock();
  EXPECT_EQ(lock_in_child("/games/one"), 0);
  unsetenv("XDG_RUNTIME_DIR");
}

// TMPDIR names another folder while one lives.
class TmpdirAt {
 public:
  explicit TmpdirAt(const std::string& path) {
    if (const char* kept = std::getenv("TMPDIR")) old_ = kept;
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TmpdirAt() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

// Without XDG_RUNTIME_DIR, in TMPDIR: what is there decides whether the lock is taken.
TEST(InstanceLock, GoesIntoThePrivateFolderOfTheUserInTmpdir) {
  enum class There { Nothing, OpenFolder, Link, OthersFolder };
  struct Case {
    There there;
    bool locked;  // a second copy is refused
  } cases[] = {
      {There::Nothing, true},
      {There::OpenFolder, false},
      {There::Link, false},
      {There::OthersFolder, false},
  };
  unsetenv("XDG_RUNTIME_DIR");
  for (const auto& c : cases) {
    if (c.there == There::OthersFolder && geteuid() != 0) continue;  // only root can chown
    ScratchFolder tmp, elsewhere;
    TmpdirAt tmpdir(tmp.path());
    std::string folder = tmp / ("tavorin-locks-" + std::to_string(getuid()));
    if (c.there == There::OpenFolder) mkdir(folder.c_str(), 0755);
    if (c.there == There::Link) {
      chmod(elsewhere.path().c_str(), 0700);
      ASSERT_EQ(symlink(elsewhere.path().c_str(), folder.c_str()), 0);
    }
    if (c.there == There::OthersFolder) {
      mkdir(folder.c_str(), 0700);
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(platform::acquire_instance_lock("/games/one"));
    EXPECT_EQ(lock_in_child("/games/one"), c.locked ? 1 : 0) << int(c.there);
    platform::release_instance_lock();
    // Nothing else is left loose in TMPDIR, and nothing is written through the link.
    std::vector<std::string> in_tmp;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
      in_tmp.push_back(entry.path().string());
    EXPECT_EQ(in_tmp, std::vector<std::string>{folder}) << int(c.there);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    if (c.there == There::Nothing) {
      struct stat st;
      ASSERT_EQ(lstat(folder.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0700u);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                              std::filesystem::directory_iterator()),
                1);
    }
  }
}

}  // namespace

}  // namespace tavorin
