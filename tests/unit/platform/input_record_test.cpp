// The desktop's record of a session: input held to the next whole millisecond, the
// events file it writes (and the lines it needs), key names that read back as the
// same key, and the replay of a live reload from wait to wait.
#include <gtest/gtest.h>

#include "platform/common/input_record.h"
#include "platform/common/keys.h"
#include "platform/common/message_state.h"
#include "platform/headless/events_file.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace tavorin {

using namespace platform;

namespace {

uint64_t fake_us = 0;
uint64_t fake_clock() { return fake_us; }

std::vector<uint32_t> take_all() {
  std::vector<uint32_t> ids;
  Message m;
  while (peek_message(m, true))
    if (m.id != WM_NULL) ids.push_back(m.id);
  return ids;
}

class InputRecord : public testing::Test {
 protected:
  void SetUp() override {
    init_for_tests();
    fake_us = 0;
  }
  void TearDown() override {
    stop_input_record();
    init_for_tests();
  }
  // The input is delivered at `at_us` and the pumps run at each of `pumps_us`.
  void deliver_click_at(uint64_t at_us, int x, int y) {
    fake_us = at_us;
    deliver_pointer_motion(x, y);
    deliver_button(MouseButton::Left, true);
    deliver_button(MouseButton::Left, false);
  }
  void pump_at(uint64_t us) {
    fake_us = us;
    release_recorded_input();
  }
  ScratchFolder folder;
};

TEST_F(InputRecord, InputWaitsForTheNextWholeMillisecondAndIsWrittenAtIt) {
  std::string file = folder / "session.events";
  start_input_record(file, fake_clock);
  EXPECT_EQ(recorded_pass_seed(777, 0), 777u);
  EXPECT_EQ(recorded_pass_seed(999, 42), 42u) << "later passes seed from the clock";

  deliver_click_at(1'234'500, 10, 20);
  pump_at(1'234'900);
  EXPECT_TRUE(take_all().empty()) << "a headless replay could not release it before 1235 ms";
  pump_at(1'235'000);
  EXPECT_EQ(take_all(), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));

  // Delivered exactly on a millisecond, it still waits for the next one: the pump of
  // that millisecond may have passed already.
  fake_us = 1'300'000;
  deliver_key(VK_RETURN, true, '\r');
  deliver_key(VK_RETURN, false);
  pump_at(1'300'100);
  EXPECT_TRUE(take_all().empty());
  pump_at(1'301'000);
  EXPECT_EQ(take_all(), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));

  fake_us = 1'400'200;
  deliver_button(MouseButton::Right, true);
  deliver_pointer_motion(10, 20);  // where the pointer already is: nothing
  pump_at(1'401'000);
  fake_us = 1'450'000;
  deliver_button(MouseButton::Right, false);
  deliver_chars("\x82\xa0", 2);  // あ
  deliver_input(WM_COMMAND, 40005);
  deliver_input(WM_CLOSE);
  pump_at(1'451'000);
  record_answer("no");
  record_text_field_opens(sjis("初め"));
  record_text_field_read(sjis("名前"));
  stop_input_record();

  std::string text;
  ASSERT_TRUE(read_whole_file(file, text));
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "seed 777\nwait 1235\nclick 10 20\nwait 66\nkey Return\nwait 100\nrdown\n"
            "wait 50\nrup\nchar あ\nmenu 40005\nclose\nanswer no\nanswer text 名前\n");

  // The headless replay of that file releases each piece at the pump the desktop
  // handed it over at.
  EventScript script;
  std::string error;
  ASSERT_TRUE(parse_events(text, "session.events", script, error)) << error;
  ASSERT_TRUE(script.seed.has_value());
  EXPECT_EQ(*script.seed, 777u);
  ASSERT_EQ(script.events.size(), 7u);
  EXPECT_EQ(script.events[0].due_ms, 1235u);
  EXPECT_EQ(script.events[1].due_ms, 1301u);
  EXPECT_EQ(script.events[2].kind, ScriptedEvent::Kind::RightDown);
  EXPECT_EQ(script.events[3].kind, ScriptedEvent::Kind::RightUp);
  EXPECT_EQ(script.events[3].due_ms, 1451u);
  EXPECT_EQ(script.events[6].kind, ScriptedEvent::Kind::Close);
  ASSERT_EQ(script.answers.size(), 2u);
  EXPECT_EQ(script.answers[1].text, sjis("名前"));
}

TEST_F(InputRecord, TheDebugWindowsStepBoxIsInputToo) {
  std::string file = folder / "session.events";
  start_input_record(file, fake_clock);
  InputAction tick;
  tick.kind = InputAction::Kind::DebugCheckBox;
  tick.down = true;
  fake_us = 20'300;
  EXPECT_TRUE(hold_for_record(tick));
  tick.down = false;
  fake_us = 40'000;
  EXPECT_TRUE(hold_for_record(tick));
  pump_at(41'000);
  stop_input_record();
  std::string text;
  ASSERT_TRUE(read_whole_file(file, text));
  EXPECT_NE(text.find("wait 21\ncheck 1009\nwait 20\nuncheck 1009\n"), std::string::npos) << text;
}

TEST(EventsFile, TheRecordsOwnLinesAndTheirErrors) {
  EventScript script;
  std::string error;
  ASSERT_TRUE(parse_events("seed 4294967295\nrdown 3 4\nwait 5\nrup\nclose\n", "ev", script, error))
      << error;
  EXPECT_EQ(script.seed, 4294967295u);
  ASSERT_EQ(script.events.size(), 3u);
  EXPECT_TRUE(script.events[0].at_point);
  EXPECT_EQ(script.events[2].due_ms, 5u);
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"seed\n", "ev line 1: seed needs a number"},
      {"seed -1\n", "ev line 1: seed needs a number"},
      {"seed 4294967296\n", "ev line 1: seed needs a number"},
      {"rup 1\n", "ev line 1: rup takes no position or X Y"},
      {"close now\n", "ev line 1: close takes nothing after it"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parse_events(c.text, "ev", script, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(EventsFile, TheSeedLineSeedsTheFirstPassOnly) {
  ScratchFolder folder;
  folder.write("events", "seed 31337\nwait 10\nclick\n");
  HeadlessOptions options;
  options.events_file = folder / "events";
  std::string error;
  ASSERT_TRUE(start_backend(BackendKind::Headless, options, error)) << error;
  EXPECT_EQ(pass_random_seed(), 31337u);
  sleep_ms(25);
  EXPECT_EQ(pass_random_seed(), now_ms()) << "a later pass (definereset) seeds from the clock";
  init_for_tests();
}

// What the desktop's keyboard delivers reads back from the events file as the same key
// typing the same character.
TEST(EventsFile, KeyNamesReadBackAsTheSameKey) {
  struct Case {
    int vk;
    unsigned char typed;
  } cases[] = {{VK_RETURN, '\r'}, {VK_SPACE, ' '}, {VK_ESCAPE, 0},  {VK_BACK, 0}, {VK_TAB, 0},
               {'A', 'a'},        {'A', 'A'},      {'1', '!'},      {0xBA, ';'},  {0xBA, ':'},
               {VK_F1 + 4, 0},    {VK_DELETE, 0},  {VK_CONTROL, 0}, {VK_HOME, 0}, {'7', '7'}};
  for (const auto& c : cases) {
    std::string name = key_name_for(c.vk, c.typed);
    ASSERT_FALSE(name.empty()) << c.vk << " " << int(c.typed);
    EventScript script;
    std::string error;
    ASSERT_TRUE(parse_events("keydown " + name + "\n", "ev", script, error)) << name << error;
    EXPECT_EQ(script.events[0].vk, c.vk) << name;
    EXPECT_EQ(script.events[0].typed, c.typed) << name;
  }
  // A release types nothing: any name of the key will do.
  EXPECT_EQ(key_name_for('A', 0), "");
  EXPECT_EQ(key_name_for('A', 0, false), "a");
}

// A session with a click wait and a choice, each answered with a click, reloaded while
// the choice is still open.
class LiveReload : public InputRecord {
 protected:
  void record_session() {
    start_input_record("", fake_clock);
    recorded_pass_seed(555, 0);
    fake_us = 100'000;
    record_wait_begins(PlayerWait::Click);
    deliver_click_at(150'000, 30, 40);
    pump_at(151'000);
    record_wait_ends();
    fake_us = 300'000;
    record_wait_begins(PlayerWait::Choice);
    deliver_click_at(400'000, 50, 60);
    pump_at(401'000);
    record_answer("yes");
    take_all();
    fake_us = 450'000;
    begin_live_reload();
    record_wait_ends();               // the reload ends the wait: not part of the session
    deliver_click_at(460'000, 1, 1);  // the player's input waits while the replay runs
    pump_at(470'000);
    EXPECT_TRUE(take_all().empty());
    fake_us = 1'000'000;
    EXPECT_EQ(recorded_pass_seed(999, 1000), 555u) << "the replay keeps the session's seed";
    EXPECT_TRUE(live_replay_running());
  }
  // The new script's first wait, answered as in the session: 51 ms after it began.
  void replay_first_wait() {
    fake_us = 1'200'000;
    record_wait_begins(PlayerWait::Click);
    pump_at(1'250'000);
    EXPECT_TRUE(take_all().empty());
    pump_at(1'251'000);
    EXPECT_EQ(take_all(), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    record_wait_ends();
  }
};

TEST_F(LiveReload, TheSessionsInputFollowsTheWaitsAndEndsWhereTheAuthorWas) {
  record_session();
  replay_first_wait();
  fake_us = 1'500'000;
  record_wait_begins(PlayerWait::Choice);
  pump_at(1'601'000);
  EXPECT_EQ(take_all(), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_FALSE(live_replay_running()) << "every piece of input was replayed";
  EXPECT_EQ(live_reload_note(), "");
}

TEST_F(LiveReload, StopsAtTheFirstWaitTheInputNoLongerFits) {
  set_script_place_hook([] { return std::string("0.txt line 7"); });
  record_session();
  replay_first_wait();
  fake_us = 1'500'000;
  record_wait_begins(PlayerWait::Click);  // the new script has a click wait where the choice was
  EXPECT_FALSE(live_replay_running());
  EXPECT_EQ(live_reload_note(), " — reloaded; stopped where the new script differs (0.txt line 7)");
  pump_at(1'601'000);
  EXPECT_TRUE(take_all().empty()) << "the rest of the session's input is dropped";
  set_script_place_hook(nullptr);
}

TEST_F(LiveReload, ABoxWithNoAnswerLeftStopsTheReplayThere) {
  record_session();
  EXPECT_EQ(next_replayed_answer(), "yes");
  EXPECT_TRUE(live_replay_running());
  EXPECT_EQ(next_replayed_answer(), std::nullopt);
  EXPECT_FALSE(live_replay_running()) << "the author answers the box";
}

}  // namespace

}  // namespace tavorin
