// The headless backend: the events file, release by virtual time, answers, the end of
// the events, --auto, timers, the time limit and dumps.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/headless/events_file.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "scratch_folder.h"

namespace tavorin {

using namespace platform;
using Kind = ScriptedEvent::Kind;

namespace {

// Waits add up to a release time: the events after "wait 100" are due at 100, "wait 0" changes
// nothing, and "wait 50" makes the last three due at 150. Answers go to a list of their own and
// have no release time.
TEST(EventsFile, ReadsEveryKindOfLineWithItsReleaseTime) {
  const char* text =
      "# comment\n"
      "click 10 20\n"
      "  wait 100\n"
      "rclick\n"
      "ldown 1 2\n"
      "lup\n"
      "wait 0\n"
      "move 5 6\n"
      "wheel up\n"
      "wheel down\r\n"
      "key Return\n"
      "key F12\n"
      "key z\n"
      "keydown ctrl\n"
      "keyup alt\n"
      "char あ\n"
      "char  \n"
      "wait 50\n"
      "menu 40019\n"
      "check 1009\n"
      "uncheck 1009\n"
      "answer yes\n"
      "answer text 名前 です\n"
      "answer number -3\n"
      "\n";
  EventScript script;
  std::string error;
  ASSERT_TRUE(parse_events(text, "events", script, error)) << error;
  struct Expected {
    Kind kind;
    uint64_t due;
    // One column serves two fields: the value for wheel, menu, check and uncheck lines, the
    // virtual key for the others, where mouse and char events expect 0.
    int vk_or_value;
  } expected[] = {
      {Kind::Click, 0, 0},
      {Kind::RightClick, 100, 0},
      {Kind::LeftDown, 100, 0},
      {Kind::LeftUp, 100, 0},
      {Kind::Move, 100, 0},
      {Kind::Wheel, 100, 120},
      {Kind::Wheel, 100, -120},
      {Kind::Key, 100, VK_RETURN},
      {Kind::Key, 100, VK_F12},
      {Kind::Key, 100, 'Z'},
      {Kind::KeyDown, 100, VK_CONTROL},
      {Kind::KeyUp, 100, VK_MENU},
      {Kind::Char, 100, 0},
      {Kind::Char, 100, 0},
      {Kind::Menu, 150, 40019},
      {Kind::Check, 150, 1009},
      {Kind::Uncheck, 150, 1009},
  };
  // Of the 25 lines, the comment, three waits, three answers and the empty line make no event,
  // which leaves 17. The indexes below rely on this count.
  ASSERT_EQ(script.events.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ScriptedEvent& e = script.events[i];
    EXPECT_EQ(e.kind, expected[i].kind) << i;
    EXPECT_EQ(e.due_ms, expected[i].due) << i;
    bool valued = e.kind == Kind::Wheel || e.kind == Kind::Menu || e.kind == Kind::Check ||
                  e.kind == Kind::Uncheck;
    int got = valued ? e.value : e.vk;
    EXPECT_EQ(got, expected[i].vk_or_value) << i;
  }
  EXPECT_TRUE(script.events[0].at_point);
  EXPECT_EQ(script.events[0].x, 10);
  // "rclick" gives no position, so the event is marked as not bound to a point.
  EXPECT_FALSE(script.events[1].at_point);
  // The typed character is kept apart from the key: "key z" has the virtual key 'Z' but types a
  // small z.
  EXPECT_EQ(script.events[7].typed, '\r');
  EXPECT_EQ(script.events[9].typed, 'z');
  // Text in the file is UTF-8 and is stored as Shift_JIS.
  EXPECT_EQ(script.events[12].chars, sjis("あ"));
  // Only the first space after "char" is a separator; the second is the character itself.
  EXPECT_EQ(script.events[13].chars, " ");
  ASSERT_EQ(script.answers.size(), 3u);
  EXPECT_EQ(script.answers[0].kind, ScriptedAnswer::Kind::Yes);
  EXPECT_EQ(script.answers[1].text, sjis("名前 です"));
  EXPECT_EQ(script.answers[2].number, -3);
}

// The first case has a good line before the bad one, so it also checks that lines are counted from
// 1. A number with trailing letters, such as "1x", is refused as a whole.
TEST(EventsFile, NamesTheBadLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"click\njump 3\n", "ev line 2: unknown event \"jump\""},
      {"click 10\n", "ev line 1: click takes no position or X Y"},
      {"click a b\n", "ev line 1: click takes no position"},
      {"move 1\n", "ev line 1: move needs X Y"},
      {"wait -5\n", "ev line 1: wait needs a number"},
      {"wait 1x\n", "ev line 1: wait needs a number"},
      {"wheel left\n", "ev line 1: wheel needs up or down"},
      {"key Hyper\n", "ev line 1: unknown key \"Hyper\""},
      {"key F13\n", "ev line 1: unknown key \"F13\""},
      {"key\n", "ev line 1: key needs one key name"},
      {"char ab\n", "ev line 1: char needs one character"},
      {"menu x\n", "ev line 1: menu needs a command number"},
      {"check\n", "ev line 1: check needs a control id"},
      {"uncheck box\n", "ev line 1: uncheck needs a control id"},
      {"answer maybe\n", "ev line 1: answer needs yes, no"},
      {"answer yes please\n", "ev line 1: answer yes takes nothing after it"},
      {"answer number\n", "ev line 1: answer number needs a number"},
  };
  for (const auto& c : cases) {
    EventScript script;
    std::string error;
    EXPECT_FALSE(parse_events(c.text, "ev", script, error)) << c.text;
    // Only this part of the message must match; several cases stop short of the full wording.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

// A headless backend started with an events file, and the messages a pump brings.
class HeadlessRun : public testing::Test {
 protected:
  // Empty events mean that no events file is set at all, which is not the same as an empty file.
  // The options come by value, so the path can be added without touching the caller's copy.
  void start(const std::string& events, HeadlessOptions options = {}) {
    if (!events.empty()) {
      folder.write("events", events);
      options.events_file = folder / "events";
    }
    std::string error;
    ASSERT_TRUE(start_backend(BackendKind::Headless, options, error)) << error;
  }
  void TearDown() override { init_for_tests(); }
  std::vector<Message> pump() {
    std::vector<Message> out;
    Message m;
    while (peek_message(m, true)) out.push_back(m);
    return out;
  }
  // Cuts messages down to their ids, for checks of order and count alone.
  static std::vector<uint32_t> ids(const std::vector<Message>& ms) {
    std::vector<uint32_t> out;
    for (const auto& m : ms) out.push_back(m.id);
    return out;
  }
  ScratchFolder folder;
};

// The events fall due at 0, 100 and 150 ms. Sleeping only moves the clock; the messages appear at
// the pump after it.
TEST_F(HeadlessRun, ReleasesEventsByVirtualTimeAtTheNextPump) {
  start("click 10 20\nwait 100\nkey space\nwait 50\nmenu 40005\nkeydown alt\nkey Return\n");
  EXPECT_EQ(now_ms(), 0u);
  auto first = pump();
  // A click with a position first moves the pointer there, hence the WM_MOUSEMOVE in front.
  EXPECT_EQ(ids(first), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(first[2].x, 10);
  EXPECT_EQ(first[2].y, 20);
  // As in Windows, y sits in the high 16 bits and x in the low ones: 20 * 65536 + 10 = 1310730.
  EXPECT_EQ(first[2].lparam, (20 << 16) | 10);

  sleep_ms(98);  // the pumps above cost a little virtual time too, but less than 2 ms
  EXPECT_TRUE(pump().empty());
  // The sleeps alone now add up to 100 ms, so the key is due whatever the pumps cost.
  sleep_ms(2);
  auto second = pump();
  ASSERT_EQ(ids(second), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  EXPECT_EQ(second[0].wparam, static_cast<uintptr_t>(VK_SPACE));
  EXPECT_EQ(second[1].wparam, static_cast<uintptr_t>(' '));

  sleep_ms(50);
  auto third = pump();
  // With Alt held the keys are system keys, Return types nothing, and Alt+Enter is the
  // full-screen accelerator.
  ASSERT_EQ(ids(third),
            (std::vector<uint32_t>{WM_COMMAND, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP}));
  EXPECT_EQ(third[0].wparam, 40005u);
  EXPECT_TRUE(async_key_down(VK_MENU));
  std::vector<Message> dispatched;
  // The lambda captures nothing and reaches the list through this static pointer.
  static std::vector<Message>* sink;
  sink = &dispatched;
  set_window_proc([](const Message& m) { sink->push_back(m); });
  // third[2] is the Return pressed while Alt is held. Its command goes straight to the window
  // procedure without passing through the queue; the space key matches no accelerator and
  // dispatches nothing.
  EXPECT_TRUE(translate_accelerator(third[2]));
  EXPECT_FALSE(translate_accelerator(second[0]));
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0].id, WM_COMMAND);
  EXPECT_EQ(dispatched[0].wparam, 40029u);
  // The procedure writes through sink into a local vector, so it must be gone before that vector
  // is.
  set_window_proc(nullptr);
}

TEST_F(HeadlessRun, InputCarriesWhatWindowsPutsInItsMessages) {
  // "wait 10" splits the script so that the left button can be seen held between ldown and lup.
  start(
      "wheel down\nwheel up\nldown 3 4\nwait 10\nlup\nkeydown ctrl\nkey n\nkeyup ctrl\nkey "
      "F10\nchar あ\n");
  auto held = pump();
  ASSERT_EQ(ids(held),
            (std::vector<uint32_t>{WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
  EXPECT_EQ(wheel_delta(held[0]), -120);  // towards the player
  EXPECT_EQ(wheel_delta(held[1]), 120);
  EXPECT_EQ(held[3].wparam & 1u, 1u);  // MK_LBUTTON while it is down
  EXPECT_TRUE(async_key_down(VK_LBUTTON));
  sleep_ms(10);
  auto rest = pump();
  EXPECT_FALSE(async_key_down(VK_LBUTTON));
  // F10 is a system key even without Alt, as in Windows, and types nothing. The last two WM_CHAR
  // are one Japanese character.
  ASSERT_EQ(ids(rest),
            (std::vector<uint32_t>{WM_LBUTTONUP, WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP,
                                   WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR, WM_CHAR}));
  // "lup" names no position, so it carries the point where "ldown 3 4" left the pointer.
  EXPECT_EQ(rest[0].x, 3);
  EXPECT_EQ(rest[2].wparam, static_cast<uintptr_t>('N'));
  // N is the 14th letter, so its control character is 14: 'N' is 0x4E, and 0x4E & 0x1F is 0x0E.
  EXPECT_EQ(rest[3].wparam, 0x0Eu);  // Ctrl+N types its control character
  EXPECT_EQ(rest[6].wparam, static_cast<uintptr_t>(VK_F10));
  // A two-byte Shift_JIS character comes as two messages, lead byte first.
  EXPECT_EQ(std::string({static_cast<char>(rest[8].wparam), static_cast<char>(rest[9].wparam)}),
            sjis("あ"));

  // Warping the pointer also queues a move, just as a movement by the player would.
  warp_pointer(7, 8);
  auto warped = pump();
  ASSERT_EQ(ids(warped), (std::vector<uint32_t>{WM_MOUSEMOVE}));
  int x, y;
  get_pointer(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(warped[0].lparam, (8 << 16) | 7);
}

TEST_F(HeadlessRun, TheTextFieldTakesItsAnswerAndTheKeysItDoesNotType) {
  // "wait 10" holds the second "key a" back until the field is closed, so the same key is tried
  // with the field open and without it.
  start("answer text 山田太郎\nanswer no\nkey a\nkey Tab\nkey Return\nwait 10\nkey a\n");
  // The field takes the text answer as soon as it opens, in place of "old".
  open_text_field({100, 100, 300, 124}, 12, 24, "old");
  EXPECT_EQ(text_field_text(), sjis("山田太郎"));
  auto keys = pump();
  ASSERT_EQ(ids(keys),
            (std::vector<uint32_t>{WM_KEYDOWN, WM_KEYDOWN}));  // 'a' was typed into the field
  // Tab and Return type nothing into the field and are passed on as a lone WM_KEYDOWN with control
  // 1, which tells them from keys meant for the window itself.
  EXPECT_EQ(keys[0].wparam, static_cast<uintptr_t>(VK_TAB));
  EXPECT_EQ(keys[0].control, 1);
  EXPECT_EQ(keys[1].wparam, static_cast<uintptr_t>(VK_RETURN));
  // The field holds at most 255 bytes: of 300, the last 45 are cut off.
  set_text_field_text(std::string(300, 'x'));
  EXPECT_EQ(text_field_text().size(), 255u);
  close_text_field();
  EXPECT_FALSE(text_field_open());
  EXPECT_EQ(message_box("t", "q", BoxButtons::YesNo), BoxAnswer::No);  // the other answer stayed
  sleep_ms(10);
  auto after = pump();
  ASSERT_EQ(ids(after), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  // With the field closed, the key goes to the window again, with its WM_CHAR and WM_KEYUP and
  // control 0.
  EXPECT_EQ(after[0].control, 0);
}

// The four answers are used up in the order of the file by three kinds of dialog. After that each
// box falls back to its default: Yes, Ok, or the text it was opened with.
TEST_F(HeadlessRun, TakesAnswersInOrderThenDefaults) {
  start("answer no\nanswer text 山田\nanswer cancel\nanswer number 2\n");
  EXPECT_EQ(message_box("t", "q", BoxButtons::YesNo, BoxIcon::Question), BoxAnswer::No);
  EXPECT_EQ(input_text_dialog("t", "p", "init", 255), std::optional<std::string>(sjis("山田")));
  EXPECT_EQ(message_box("t", "q", BoxButtons::OkCancel), BoxAnswer::Cancel);
  EXPECT_EQ(list_dialog("t", {"a", "b", "c"}, 0), std::optional<int>(2));
  EXPECT_EQ(message_box("t", "q", BoxButtons::YesNo), BoxAnswer::Yes);
  EXPECT_EQ(message_box("t", "q", BoxButtons::Ok), BoxAnswer::Ok);
  EXPECT_EQ(input_text_dialog("t", "p", "init", 255), std::optional<std::string>("init"));
}

TEST_F(HeadlessRun, SliderAnswersMoveTheFirstSliderLive) {
  // 150 is above the slider's maximum, so it is clamped to 100. The second slider keeps 7, and the
  // callback hears of one change only.
  start("answer number 150\n");
  static std::vector<std::pair<int, int>> changes;
  // The list is static so that the lambda can reach it without a capture; it must be emptied in
  // case the test is repeated in one process.
  changes.clear();
  auto values =
      slider_dialog("v", {Slider{"a", 0, 100, 40}, Slider{"b", 0, 100, 7}}, [](int i, int v) {
        changes.push_back({i, v});
      });
  EXPECT_EQ(values, (std::vector<int>{100, 7}));
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 100}}));
}

TEST_F(HeadlessRun, UsedUpEventsCloseTheWindowAndTheQuitBoxSaysYes) {
  // The "no" is still unused when the quit box opens, yet the box answers Yes: once the run is
  // ending, it does not take scripted answers.
  start("wait 10\nclick\nanswer no\n");
  player_wait_begins(PlayerWait::Click);
  EXPECT_TRUE(pump().empty());  // the click is still to come
  sleep_ms(10);
  // The two messages are taken one by one, not with pump(). The wait is still open, so a further
  // peek would find the events used up and bring WM_CLOSE too early.
  Message m;
  ASSERT_TRUE(peek_message(m, true));
  EXPECT_EQ(m.id, WM_LBUTTONDOWN);
  ASSERT_TRUE(peek_message(m, true));
  EXPECT_EQ(m.id, WM_LBUTTONUP);
  player_wait_ends();           // the click ended that wait
  EXPECT_TRUE(pump().empty());  // and the engine goes on to the next
  player_wait_begins(PlayerWait::Page);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_CLOSE}));
  EXPECT_EQ(message_box("q", "quit?", BoxButtons::YesNo), BoxAnswer::Yes);
}

// A pointer move does not end the player's wait, so the same pump that delivers it goes on to
// WM_CLOSE.
TEST_F(HeadlessRun, TheLastEventInsideAWaitEndsTheRunOnceItIsHandled) {
  start("wait 10\nmove 1 1\n");
  player_wait_begins(PlayerWait::Click);
  EXPECT_TRUE(pump().empty());
  sleep_ms(10);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_CLOSE}));
}

// Waits after the last event still pass before the events count as used up.
TEST_F(HeadlessRun, TrailingWaitsPassBeforeTheRunEnds) {
  start("click\nwait 100\n");
  player_wait_begins(PlayerWait::Click);
  // No WM_CLOSE follows the click although the wait is still open, because 100 ms of the script
  // remain.
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  player_wait_ends();
  player_wait_begins(PlayerWait::Click);
  sleep_ms(90);
  EXPECT_TRUE(pump().empty());
  sleep_ms(10);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_CLOSE}));
}

TEST_F(HeadlessRun, WithoutEventsTheFirstWaitEndsTheRun) {
  // No events file is set, so there is nothing to wait for and the first wait closes the window.
  start("");
  player_wait_begins(PlayerWait::Plain);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_CLOSE}));
}

TEST_F(HeadlessRun, AutoClicksAtEveryWaitWhereItIsTold) {
  HeadlessOptions options;
  options.auto_play = true;
  start("", options);
  // With --auto the wait brings a click instead of WM_CLOSE, though there are no events here
  // either. The wait names a point, so the pointer is moved there first.
  player_wait_begins(PlayerWait::Choice, 100, 200);
  auto ms = pump();
  ASSERT_EQ(ids(ms), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(ms[2].x, 100);
  EXPECT_EQ(ms[2].y, 200);
  player_wait_begins(PlayerWait::Click);  // at the pointer, which has not moved
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(HeadlessRun, TimersFireOnTheVirtualClockWithoutCatchingUp) {
  start("");
  set_timer(1, 10);
  sleep_ms(9);
  EXPECT_TRUE(pump().empty());
  sleep_ms(1);
  auto ms = pump();
  ASSERT_EQ(ids(ms), (std::vector<uint32_t>{WM_TIMER}));
  EXPECT_EQ(ms[0].wparam, 1u);
  // Ten periods of 10 ms pass here, but one WM_TIMER comes.
  sleep_ms(100);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_TIMER}));  // once, however late
  kill_timer(1);
  sleep_ms(100);
  EXPECT_TRUE(pump().empty());
}

// Two invalidations make one WM_PAINT, which gives way even to the command posted after them.
TEST_F(HeadlessRun, PaintComesAfterQueuedMessagesAndOnlyOnce) {
  start("");
  post_message(WM_USER + 10);
  invalidate_window();
  invalidate_window();
  post_message(WM_COMMAND, 40001);
  Message m;
  // The false leaves the message in the queue, and the range of a single id looks past the WM_USER
  // message ahead of it. The pump below still finds both.
  ASSERT_TRUE(peek_message(m, false, WM_COMMAND, WM_COMMAND));
  EXPECT_EQ(m.wparam, 40001u);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_USER + 10, WM_COMMAND, WM_PAINT}));
  post_message(WM_LBUTTONUP);
  post_message(WM_CHAR, 'a');
  post_message(WM_LBUTTONUP);
  // Both button releases go, the one before the WM_CHAR and the one after it.
  discard_messages(WM_LBUTTONUP);
  EXPECT_EQ(ids(pump()), (std::vector<uint32_t>{WM_CHAR}));
}

TEST_F(HeadlessRun, TheTimeLimitStopsTheRunOnce) {
  HeadlessOptions options;
  options.max_ms = 1000;
  start("", options);
  // Static so that the handler can count without a capture, and set to 0 below for repeated runs.
  static int calls;
  calls = 0;
  set_time_limit_handler([] { ++calls; });
  // The limit strikes at 1000 ms exactly: not at 999, and not again during the second thousand.
  sleep_ms(999);
  EXPECT_EQ(calls, 0);
  sleep_ms(1);
  sleep_ms(1000);
  EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessRun, AMalformedEventsFileStopsTheStart) {
  folder.write("events", "click\nfly away\n");
  HeadlessOptions options;
  options.events_file = folder / "events";
  std::string error;
  EXPECT_FALSE(start_backend(BackendKind::Headless, options, error));
  EXPECT_NE(error.find("line 2: unknown event \"fly\""), std::string::npos) << error;
  // A file that cannot be opened stops the start just as a malformed one does.
  options.events_file = folder / "missing";
  EXPECT_FALSE(start_backend(BackendKind::Headless, options, error));
}

// A 3 × 2 display with a distinct colour per pixel, repainted into the window.
void paint_test_picture() {
  std::string error;
  ASSERT_TRUE(create_window(3, 2, error));
  // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, so the stride is 12.
  int stride = stride_for(3, 24);
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * 2, 0);
  PixelView display{bits.data(), 3, 2, stride};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = display.row(y) + x * 3;
      p[0] = static_cast<uint8_t>(10 * x);       // blue
      p[1] = static_cast<uint8_t>(100 + y);      // green
      p[2] = static_cast<uint8_t>(200 + x + y);  // red
    }
  // The rectangle is left, top, right, bottom with the far edges left out, so columns 1 and 2 of
  // both rows are copied.
  repaint_from(display, {1, 0, 3, 2});  // the first column stays black
}

TEST_F(HeadlessRun, DumpsShowWhatTheWindowShows) {
  HeadlessOptions options;
  options.dump_dir = folder / "dumps";
  start("", options);
  paint_test_picture();
  // The start of a wait for the player writes the dump; nothing here asks for one directly.
  player_wait_begins(PlayerWait::Click);
  std::string path = folder / "dumps/00001.png";
  png_image image;
  // libpng's simplified interface wants the struct zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
  // Set between the two read calls, this chooses the layout of the output: 3 bytes a pixel, red
  // first.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 3u);
  ASSERT_EQ(image.height, 2u);
  auto pixel = [&](int x, int y) {
    return std::vector<int>(rgb.begin() + (y * 3 + x) * 3, rgb.begin() + (y * 3 + x) * 3 + 3);
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 0}));
  // The display stores blue first and the PNG reads back red first: for x = 2, y = 0 that is 200 +
  // 2 + 0, 100 + 0 and 10 * 2.
  EXPECT_EQ(pixel(2, 0), (std::vector<int>{202, 100, 20}));
  EXPECT_EQ(pixel(1, 1), (std::vector<int>{202, 101, 10}));
}

// The picture kept for a saved game stays what the window showed then, however the
// window changes afterwards (a writer, a new size), whether it was copied at once or
// only before the change; its PNG file holds those pixels.
TEST_F(HeadlessRun, AKeptWindowPictureStaysAsTheWindowWas) {
  start("");
  auto rows = [](const PixelView& p) {
    std::vector<uint8_t> out;
    // Copies just the pixels of each row and leaves out the padding, so pictures with different
    // strides can be compared.
    for (int y = 0; y < p.height; ++y) out.insert(out.end(), p.row(y), p.row(y) + 3 * p.width);
    return out;
  };
  for (bool copy_now : {false, true}) {
    paint_test_picture();
    const std::vector<uint8_t> shown = rows(window_surface());
    keep_window_picture(copy_now);
    PixelView window = window_surface();
    // Overwrites the whole surface, padding included; a kept picture that still shared these bytes
    // would now read 0x55.
    std::memset(window.bits, 0x55, static_cast<size_t>(window.stride) * window.height);
    present_window();
    PixelView kept = kept_window_picture();
    ASSERT_EQ(kept.width, 3) << copy_now;
    ASSERT_EQ(kept.height, 2) << copy_now;
    EXPECT_EQ(rows(kept), shown) << copy_now;
    set_client_size(5, 4);
    EXPECT_EQ(rows(kept_window_picture()), shown) << copy_now;

    std::string file = png_file(kept_window_picture());
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    // Blue first, like the window's own rows, so the decoded bytes can be compared with them
    // directly.
    image.format = PNG_FORMAT_BGR;
    std::vector<uint8_t> bgr(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, bgr.data(), 0, nullptr));
    EXPECT_EQ(bgr, shown) << copy_now;
  }
}

TEST_F(HeadlessRun, BmpDumpsKeepTheBottomUpRows) {
  HeadlessOptions options;
  options.dump_dir = folder / "d";
  options.dump_format = "bmp";
  start("", options);
  paint_test_picture();
  // The second dump gets the next number, and it is the one read below.
  take_dump();
  take_dump();
  std::string bmp = read_file(folder / "d/00002.bmp");
  // The headers take 14 + 40 = 54 bytes, and each of the two rows takes 12 with its padding.
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // The first stored row is the bottom one (y = 1); pixel x = 2 there.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bmp.data()) + 54 + 6;
  // For x = 2, y = 1 the bytes are blue 10 * 2, green 100 + 1 and red 200 + 2 + 1.
  EXPECT_EQ(std::vector<int>(p, p + 3), (std::vector<int>{20, 101, 203}));
}

// Until a source plays, the file is silence as long as the run's virtual time: 44100
// frames of 4 bytes a second, whole frames only.
TEST_F(HeadlessRun, AudioOutIsSilenceAsLongAsTheRun) {
  // Reads a little-endian number by starting at its highest byte and shifting down to the lowest.
  auto le = [](const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  // One millisecond is 44.1 frames, of which 44 whole ones are written; 1500 ms give 66150 frames
  // and 61000 ms give 2690100.
  struct Case {
    uint32_t run_ms;
    uint32_t data_bytes;
  } cases[] = {{0, 0}, {1, 44 * 4}, {1500, 66150 * 4}, {61000, 2690100 * 4}};
  for (const Case& c : cases) {
    HeadlessOptions options;
    options.audio_out = folder / "out.wav";
    start("", options);
    sleep_ms(c.run_ms);
    // The run must end before the file is read, since its length is that of the whole run.
    stop_backend();
    std::string wav = read_file(folder / "out.wav");
    ASSERT_EQ(wav.size(), 44u + c.data_bytes) << c.run_ms << " ms";
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    EXPECT_EQ(le(wav, 4, 4), 36 + c.data_bytes);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(wav, 22, 2), 2u);  // stereo
    EXPECT_EQ(le(wav, 24, 4), 44100u);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(le(wav, 40, 4), c.data_bytes);
    EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos) << "silence";
  }
}

}  // namespace

}  // namespace tavorin
