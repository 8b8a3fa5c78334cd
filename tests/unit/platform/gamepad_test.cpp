// The gamepad mapping: each button's input through the events file, held buttons and
// their repeats, the stick's dead zone, and gamepad.ini.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/menu_command_ids.h"
#include "platform/common/game_identity.h"
#include "platform/common/gamepad_map.h"
#include "platform/common/message_state.h"
#include "platform/headless/events_file.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace tavorin {

using namespace platform;

namespace {

// The platform layer keeps its own copies of these two command numbers. If either header is
// renumbered alone, the build stops here rather than sending the wrong menu command.
static_assert(kCommandHideWindow == CMD_HIDE_WINDOW);
static_assert(kCommandAutoModeOnOff == CMD_AUTOMODE_ON_OFF);

// A message cut down to what the tests compare. For mouse buttons wparam is set to 0 by pump().
struct Made {
  uint32_t id;
  uintptr_t wparam;  // the key, the command; for the wheel its delta
};

class PadRun : public testing::Test {
 protected:
  // An ASSERT in a helper returns from the helper alone, so after a failed start the mapping is
  // left unset and the calling test still runs on.
  void start(const std::string& events) {
    folder.write("events", events);
    HeadlessOptions options;
    options.events_file = folder / "events";
    std::string error;
    ASSERT_TRUE(start_backend(BackendKind::Headless, options, error)) << error;
    set_pad_mapping(default_pad_mapping());
  }
  void TearDown() override {
    // A test that reads gamepad.ini leaves its own mapping behind, so the default is put back for
    // the tests after it.
    set_pad_mapping(default_pad_mapping());
    init_for_tests();
  }
  std::vector<Made> pump() {
    std::vector<Made> out;
    Message m;
    while (peek_message(m, true)) {
      // Pointer moves are dropped, so the expected lists hold just buttons, keys, wheel turns and
      // commands.
      if (m.id == WM_MOUSEMOVE) continue;
      // A wheel message packs its delta into wparam together with key flags; only the delta is
      // kept, so one step up compares as 120.
      uintptr_t value = m.id == WM_MOUSEWHEEL ? static_cast<uintptr_t>(wheel_delta(m)) : m.wparam;
      // Here wparam holds flags for the buttons and keys held at that moment, which would differ
      // between a press and its release.
      if (m.id == WM_LBUTTONDOWN || m.id == WM_LBUTTONUP || m.id == WM_RBUTTONDOWN ||
          m.id == WM_RBUTTONUP)
        value = 0;
      out.push_back({m.id, value});
    }
    return out;
  }
  ScratchFolder folder;
};

// EXPECT_EQ on vectors of Made needs this operator, and finds it because it stands in the same
// namespace as the type.
bool operator==(const Made& a, const Made& b) { return a.id == b.id && a.wparam == b.wparam; }

// GoogleTest calls this to show a Made in a failure message: the id in hex, as message numbers are
// usually listed, and the value in decimal.
void PrintTo(const Made& m, std::ostream* os) {
  *os << "{0x" << std::hex << m.id << ", " << std::dec << m.wparam << "}";
}

// Each button gets a lone "pad" line, which is a tap, so press and release both come in one pump.
// Commands and the wheel give a single message with nothing on release. "DPRIGHT" shows that the
// case of a name does not matter.
TEST_F(PadRun, EveryButtonMakesTheInputOfItsAction) {
  struct Case {
    const char* button;
    std::vector<Made> made;
  } cases[] = {
      {"a", {{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}}},
      {"b", {{WM_RBUTTONDOWN, 0}, {WM_RBUTTONUP, 0}}},
      {"x", {{WM_COMMAND, 40061}}},
      {"y", {{WM_MOUSEWHEEL, 120}}},
      {"back", {{WM_COMMAND, 40029}}},
      {"start", {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}}},
      {"leftshoulder", {{WM_COMMAND, 40062}}},
      {"rightshoulder", {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYUP, VK_CONTROL}}},
      {"dpup", {{WM_KEYDOWN, VK_UP}, {WM_KEYUP, VK_UP}}},
      {"dpdown", {{WM_KEYDOWN, VK_DOWN}, {WM_KEYUP, VK_DOWN}}},
      {"dpleft", {{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}}},
      {"DPRIGHT", {{WM_KEYDOWN, VK_RIGHT}, {WM_KEYUP, VK_RIGHT}}},
  };
  for (const auto& c : cases) {
    start(std::string("pad ") + c.button + "\n");
    EXPECT_EQ(pump(), c.made) << c.button;
    init_for_tests();
  }
}

TEST_F(PadRun, AHeldButtonHoldsItsKeyOrMouseButtonUntilPadup) {
  // Both presses have a later padup, so they are holds and not taps; their releases fall due at 50
  // ms, in the order of the file.
  start("pad rightshoulder\npad a\nwait 50\npadup a\npadup rightshoulder\n");
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYDOWN, VK_CONTROL}, {WM_LBUTTONDOWN, 0}}));
  EXPECT_TRUE(async_key_down(VK_CONTROL));
  EXPECT_TRUE(async_key_down(VK_LBUTTON));
  sleep_ms(50);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_LBUTTONUP, 0}, {WM_KEYUP, VK_CONTROL}}));
  EXPECT_FALSE(async_key_down(VK_CONTROL));
}

// A held arrow repeats like a key: the first repeat after 400 ms, then every 100 ms.
TEST_F(PadRun, AHeldArrowRepeats) {
  // Pressed at 0 ms, the arrow repeats at 400, 500 and 600; the release at 650 comes before a
  // repeat at 700 could.
  start("pad dpdown\nwait 650\npadup dpdown\n");
  EXPECT_EQ(pump().size(), 1u);
  sleep_ms(399);
  EXPECT_TRUE(pump().empty());
  sleep_ms(1);
  auto first = pump();
  ASSERT_EQ(first, (std::vector<Made>{{WM_KEYDOWN, VK_DOWN}}));
  sleep_ms(100);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYDOWN, VK_DOWN}}));
  sleep_ms(100);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYDOWN, VK_DOWN}}));
  sleep_ms(50);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYUP, VK_DOWN}}));
}

// Two buttons on one action hold it until both are let go.
TEST_F(PadRun, TheStickAndTheDpadShareTheirArrow) {
  // The script is empty; the pad is driven by direct calls instead.
  start("");
  pad_button_changed(PadButton::DpadUp, true);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYDOWN, VK_UP}}));
  // Negative y is up. The d-pad already holds that arrow, so the stick adds no second WM_KEYDOWN.
  pad_stick_moved(0, -20000);
  EXPECT_TRUE(pump().empty());
  // The stick still holds the arrow, so letting go of the d-pad brings no WM_KEYUP; that comes
  // when the stick returns to the middle.
  pad_button_changed(PadButton::DpadUp, false);
  EXPECT_TRUE(pump().empty());
  EXPECT_TRUE(async_key_down(VK_UP));
  pad_stick_moved(0, 0);
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_KEYUP, VK_UP}}));
}

// A direction is pressed somewhere between 15000 and 17000 but let go only between 9000 and 7000.
// The gap keeps a stick trembling near the press mark from sending a stream of downs and ups.
TEST_F(PadRun, TheStickHasADeadZoneAndLetsGoOnlyNearTheMiddle) {
  start("");
  struct Step {
    int x, y;
    std::vector<Made> made;
  } steps[] = {
      {0, 15000, {}},                                                // inside the dead zone
      {0, 17000, {{WM_KEYDOWN, VK_DOWN}}},                           // past it
      {0, 9000, {}},                                                 // still held near the mark
      {-30000, 7000, {{WM_KEYUP, VK_DOWN}, {WM_KEYDOWN, VK_LEFT}}},  // let go, another held
      {0, 0, {{WM_KEYUP, VK_LEFT}}},
  };
  // The steps share one stick, so their order matters: 9000 stays silent because 17000 already
  // pressed the arrow.
  for (const auto& s : steps) {
    pad_stick_moved(s.x, s.y);
    EXPECT_EQ(pump(), s.made) << s.x << "," << s.y;
  }
}

TEST_F(PadRun, PressesWaitForTheWindowToBeInFront) {
  start("");
  // With the window in the background, neither the press nor its release brings a message.
  set_foreground(false);
  pad_button_changed(PadButton::A, true);
  pad_button_changed(PadButton::A, false);
  EXPECT_TRUE(pump().empty());
  set_foreground(true);
}

TEST(PadEvents, APadWithoutPadupIsATap) {
  EventScript script;
  std::string error;
  // The first "pad a" is followed by another before any padup, so it is a tap; the second is
  // matched by the padup after the wheel and the wait, so it is a hold. "pad start" has no padup
  // at all.
  ASSERT_TRUE(parse_events("pad a\npad a\nwheel up\nwait 10\npadup a\npad start\npad b\npadup b\n",
                           "ev", script, error))
      << error;
  using Kind = ScriptedEvent::Kind;
  struct Expected {
    Kind kind;
    PadButton button;
    bool tap;
  } expected[] = {{Kind::Pad, PadButton::A, true},    {Kind::Pad, PadButton::A, false},
                  {Kind::PadUp, PadButton::A, false}, {Kind::Pad, PadButton::Start, true},
                  {Kind::Pad, PadButton::B, false},   {Kind::PadUp, PadButton::B, false}};
  std::vector<ScriptedEvent> pads;
  // The wheel line makes an event too, which is left out here so that the indexes match the
  // expected list.
  for (const auto& e : script.events)
    if (e.kind == Kind::Pad || e.kind == Kind::PadUp) pads.push_back(e);
  ASSERT_EQ(pads.size(), std::size(expected));
  for (size_t i = 0; i < pads.size(); ++i) {
    EXPECT_EQ(pads[i].kind, expected[i].kind) << i;
    EXPECT_EQ(pads[i].value, static_cast<int>(expected[i].button)) << i;
    EXPECT_EQ(pads[i].tap, expected[i].tap) << i;
  }
  // A missing name, an unknown name, an extra word and a button outside the mapping are all
  // refused, and the error begins with the given file name and line.
  for (const char* bad : {"pad\n", "pad z\n", "padup a b\n", "pad guide\n"}) {
    EXPECT_FALSE(parse_events(bad, "ev", script, error)) << bad;
    EXPECT_NE(error.find("ev line 1: "), std::string::npos) << error;
  }
}

TEST(PadMappingFile, RemapsButtonsAndSkipsBadLinesWithAWarning) {
  const char* text =
      "# my pad\n"
      "a = rightclick\n"
      "  B=click  \r\n"
      "; none at all\n"
      "start = none\n"
      "x lookback\n"
      "trigger = click\n"
      "y = jump\n"
      "\n";
  std::vector<std::string> warnings;
  PadMapping mapping = read_pad_mapping(text, "gamepad.ini", warnings);
  // The file changes the default mapping rather than replacing it: x and y, whose lines are
  // skipped, keep their default actions.
  PadMapping expected = default_pad_mapping();
  expected[static_cast<size_t>(PadButton::A)] = PadAction::SystemAction;
  expected[static_cast<size_t>(PadButton::B)] = PadAction::Click;
  expected[static_cast<size_t>(PadButton::Start)] = PadAction::None;
  EXPECT_EQ(mapping, expected);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "gamepad.ini line 6: expected BUTTON = ACTION; the line is skipped");
  EXPECT_EQ(warnings[1], "gamepad.ini line 7: unknown button \"trigger\"; the line is skipped");
  EXPECT_EQ(warnings[2], "gamepad.ini line 8: unknown action \"jump\"; the line is skipped");
}

// gamepad.ini is read from the game's data folder when the window is made.
TEST_F(PadRun, TheWindowTakesTheMappingOfTheGamesDataFolder) {
  ScratchFolder game, data;
  // Set before the data folder is worked out, so that the folder lies inside the scratch one and
  // not in the user's home.
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  std::string error;
  ASSERT_TRUE(enter_game_folder(game.path(), error)) << error;
  // data_folder_for gives a full path; cutting off the scratch path and one slash leaves the
  // relative name for write().
  std::string folder_name = data_folder_for(game_folder()).substr(data.path().size() + 1);
  data.write(folder_name + "/gamepad.ini", "b = click\nstart = fly\n");
  // start() sets the default mapping, so it must come before create_window(), which reads
  // gamepad.ini over it. The scripted press is released at the pump, when b already means click.
  start("pad b\n");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(create_window(640, 480, error)) << error;
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("gamepad.ini line 2: unknown action \"fly\"; the line is skipped"),
            std::string::npos)
      << warnings;
  EXPECT_EQ(pump(), (std::vector<Made>{{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}}));
  destroy_window();
  // The working folder and the environment belong to the whole process, so both are reset for
  // later tests.
  std::filesystem::current_path("/");
  unsetenv("XDG_DATA_HOME");
}

TEST(PadMappingFile, EveryNameReadsBack) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    auto button = static_cast<PadButton>(i);
    EXPECT_EQ(pad_button_named(pad_button_name(button)), button);
    // The actions tried are those the default mapping uses.
    PadAction action = default_pad_mapping()[static_cast<size_t>(i)];
    EXPECT_EQ(pad_action_named(pad_action_name(action)), action);
  }
}

}  // namespace

}  // namespace tavorin
