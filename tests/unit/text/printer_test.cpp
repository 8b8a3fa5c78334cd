// The printer: cursor arithmetic, wrapping with kinsoku and indent, ruby, vertical
// writing, the control characters, automatic waits and the printer's errors.
#include "shell/window_proc.h"
#include "text/printer_state.h"
#include "text/ruby.h"
#include "text_fixture.h"

namespace tavorin {

namespace {

std::string repeat(const char* utf8, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += sj(utf8);
  return out;
}

class PrinterTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    text_window.shadow = 0;
  }
  static std::pair<int, int> cursor() { return {text_window.cur_line, text_window.cur_col}; }
};

struct WrapCase {
  int columns, indent;
  std::string text;
  int line, col;  // cursor after the text
};

TEST_F(PrinterTest, WrapsWithKinsokuAndIndent) {
  const WrapCase cases[] = {
      {10, 0, repeat("あ", 3) + "/", 0, 3},
      {10, 0, repeat("あ", 3), 1, 0},                     // the end of the text starts a new line
      {10, 0, repeat("あ", 8) + sj("い、") + "/", 1, 0},  // both fit on the line, then it wraps
      {10, 0, repeat("あ", 9) + sj("い、") + "/", 1, 2},  // い goes down together with 、
      {10, 0, repeat("あ", 9) + sj("「い") + "/", 1, 2},  // an opening bracket never ends a line
      {5, 0, repeat("あ", 5), 1, 0},                      // a full line wraps once, not twice
      {5, 2, repeat("あ", 6) + "/", 1, 3},                // two indent columns after the wrap
      {5, 0, "abcd/", 0, 2},                              // half-width letters go two to a cell
  };
  for (const WrapCase& c : cases) {
    SetUp();
    text_window.columns = c.columns;
    printer.indent = c.indent;
    print(c.text);
    EXPECT_EQ(cursor(), std::make_pair(c.line, c.col)) << platform::sjis_to_utf8(c.text);
  }
}

struct LoneCellCase {
  const char* what;
  int columns;
  std::string text;
  int line, col;  // cursor after the text
  int click_waits, page_waits;
};

// A half-width letter before a double-byte character takes a cell of its own; the
// double-byte character keeps its trail byte, even one that reads as '@' or '\'.
TEST_F(PrinterTest, ASingleByteBeforeALeadByteHasACellOfItsOwn) {
  const std::string name = sj("シフト") + "JIS" + sj("の名前");
  const LoneCellCase cases[] = {
      {"the name", 23, name + "/", 0, 8, 0, 0},
      {"its click wait", 23, name + "@/", 0, 8, 1, 0},
      {"its page wait", 23, name + "\\/", 0, 0, 0, 1},
      {"trail byte '@'", 23, "A" + sj("ァ") + "/", 0, 2, 0, 0},
      {"trail byte '\\'", 23, "B" + sj("表") + "/", 0, 2, 0, 0},
      {"a reading with a half-width letter", 23,
       "(" + sj("漢") + "/A" + sj("か") + ")" + sj("字") + "/", 0, 2, 0, 0},
      {"an opening bracket after a half-width letter", 5, repeat("あ", 3) + "S" + sj("「い") + "/",
       1, 2, 0, 0},
  };
  for (const LoneCellCase& c : cases) {
    SetUp();
    input.skip_mode = 1;  // every wait ends at once
    text_window.columns = c.columns;
    auto lines = traced([&] { print(c.text); });
    EXPECT_EQ(cursor(), std::make_pair(c.line, c.col)) << c.what;
    EXPECT_EQ(count_events(lines, "\"ev\":\"wait\",\"kind\":\"click\""), c.click_waits) << c.what;
    EXPECT_EQ(count_events(lines, "\"ev\":\"wait\",\"kind\":\"page\""), c.page_waits) << c.what;
    EXPECT_EQ(count_events(lines, "\"ev\":\"error\""), 0) << c.what;
  }
}

// The page text of the name is that of its cells, each printed alone in its column.
TEST_F(PrinterTest, TheNameDrawsTheCellsOfItsCharactersOneByOne) {
  print(sj("シフト") + "JIS" + sj("の名前") + "/");
  const std::vector<uint8_t> whole = screen.TextCoverage;
  SetUp();
  const std::string cells[] = {sj("シ"), sj("フ"), sj("ト"), "JI",
                               "S",      sj("の"), sj("名"), sj("前")};
  for (int k = 0; k < 8; ++k) {
    text_window.cur_col = k;
    text_window.cur_line = 0;
    print(cells[k]);
  }
  EXPECT_TRUE(whole == screen.TextCoverage);
}

TEST_F(PrinterTest, CharactersLandInTheirCells) {
  text_window.columns = 3;
  print(repeat("漢", 4) + "/");
  const TextWindow& w = text_window;
  EXPECT_TRUE(ink_in(w.text_x + 2 * w.pitch_x, w.text_y, w.font_w, w.font_h));
  EXPECT_TRUE(ink_in(w.text_x, w.text_y + w.pitch_y, w.font_w, w.font_h));
  EXPECT_FALSE(ink_in(w.text_x + w.pitch_x, w.text_y + w.pitch_y, w.font_w, w.font_h));
}

TEST_F(PrinterTest, VerticalWritingRunsDownFromTheRightmostColumn) {
  text_window.vertical_next = 1;
  print(sj("漢字") + "/");
  const TextWindow& w = text_window;
  int x = w.text_x + (w.columns - 1) * w.pitch_x;
  EXPECT_EQ(w.vertical, 1);
  EXPECT_TRUE(ink_in(x, w.text_y + w.pitch_y, w.font_w, w.font_h));
  EXPECT_FALSE(ink_in(w.text_x, w.text_y, w.font_w, w.font_h));
  EXPECT_EQ(cursor(), std::make_pair(0, 2));
}

TEST_F(PrinterTest, ADirectionChangeWaitsForTheNextPage) {
  print(sj("あ") + "/");
  text_window.vertical_next = 1;
  print(sj("い") + "/");
  EXPECT_EQ(text_window.vertical, 0);
  input.skip_mode = 1;
  print(sj("う") + "\\" + sj("え") + "/");
  EXPECT_EQ(text_window.vertical, 1);
  EXPECT_EQ(cursor(), std::make_pair(0, 1));
}

TEST_F(PrinterTest, RubyCentresTheBaseUnderALongerReading) {
  const TextWindow& w = text_window;
  text_settings.ruby_on = 1;
  text_settings.ruby_w = 26;  // three readings of 26 over one base of 26: 52 more
  print("(" + sj("漢") + "/" + sj("かんじ") + ")" + sj("字") + "/");
  EXPECT_EQ(cursor(), std::make_pair(0, 1 + 52 / 26 + 1));
  int y = w.text_y + w.pitch_y - w.font_h;
  EXPECT_FALSE(ink_in(w.text_x, y, 26, w.font_h));  // the base moved right by 26
  EXPECT_TRUE(ink_in(w.text_x + 26, y, w.font_w, w.font_h));
  EXPECT_TRUE(
      ink_in(w.text_x + 26 + 26 + 26, y, w.font_w, w.font_h));  // after the group: another 26
  EXPECT_TRUE(ink_in(w.text_x, y - 13, 26 * 3, 13));  // the reading sits above the base line
}

TEST_F(PrinterTest, HalfSizeRubyOverAShortReadingKeepsTheBaseInPlace) {
  const TextWindow& w = text_window;
  text_settings.ruby_on = 1;
  print("(" + sj("漢字") + "/" + sj("かん") + ")" + "/");
  EXPECT_EQ(cursor(), std::make_pair(0, 2));
  EXPECT_TRUE(ink_in(w.text_x, w.text_y + w.pitch_y - w.font_h, w.font_w, w.font_h));
  EXPECT_TRUE(ink_in(w.text_x, w.text_y + w.pitch_y - w.font_h - 13, 52, 13));
}

TEST_F(PrinterTest, ColourSequences) {
  text_settings.ColorTable[3] = 0x102030;
  print(std::string("#ff8000") + "/");
  EXPECT_EQ(text_window.text_color[0], 255);
  EXPECT_EQ(text_window.text_color[1], 128);
  EXPECT_EQ(text_window.text_color[2], 0);
  print(std::string("&3") + "/");
  EXPECT_EQ(text_window.text_color[2], 0x30);
  print(std::string("&300") + sj("あ") + "/");  // above the table: ignored, digits consumed
  EXPECT_EQ(text_window.text_color[2], 0x30);
  EXPECT_EQ(cursor(), std::make_pair(0, 1));
}

TEST_F(PrinterTest, TextLinksRecordTheirBoxAndColour) {
  printer.link_color[0] = 10;
  print(sj("あ") + "<7" + sj("いう") + ">" + sj("え") + "/");
  const TextWindow& w = text_window;
  ASSERT_EQ(printer.link_count, 1);
  const TextLinkEntry& link = printer.TextLinks[0];
  EXPECT_EQ(link.id, 7);
  EXPECT_EQ(link.left, w.text_x + w.pitch_x);
  EXPECT_EQ(link.top, w.text_y);
  EXPECT_EQ(link.right, w.text_x + 3 * w.pitch_x);
  EXPECT_EQ(w.text_color[0], 255);  // restored after '>'
}

TEST_F(PrinterTest, SpeedSequences) {
  print("!s50/");
  EXPECT_EQ(text_window.speed, 50);
  print("!sd/");
  EXPECT_EQ(text_window.speed, -1);
  printer.default_speed_is_menu_first = 1;
  print("!sd!x/");  // a '!' of no known kind is skipped alone
  EXPECT_EQ(text_window.speed, 40);
  // "x/" is not a line continuation: x and / make one cell, and the text ends the line.
  EXPECT_EQ(cursor(), std::make_pair(1, 0));
}

TEST_F(PrinterTest, TimedWaitsInText) {
  uint32_t t0 = platform::now_ms();
  auto lines = traced([] { print("!w300!d200/"); });
  EXPECT_GE(platform::elapsed_ms(t0), 500);
  EXPECT_EQ(count_events(lines, "\"ev\":\"text\""), 1);
}

TEST_F(PrinterTest, CharacterSpeedIsPacedByTheClock) {
  text_window.speed = 30;
  uint32_t t0 = platform::now_ms();
  print(repeat("あ", 5) + "/");
  EXPECT_GE(platform::elapsed_ms(t0), 150);
  text_window.speed = -1;
  printer.menu_speed_index = 2;  // the menu's fast speed is 0: instant
  t0 = platform::now_ms();
  print(repeat("あ", 5) + "/");
  EXPECT_LT(platform::elapsed_ms(t0), 10);
}

TEST_F(PrinterTest, AClickShowsTheRestOfTheTextAtOnceUntilTheNextWait) {
  text_window.speed = 100;
  platform::set_window_proc(window_proc);
  platform::post_message(platform::WM_LBUTTONUP);
  uint32_t t0 = platform::now_ms();
  print(repeat("あ", 10) + "/");
  EXPECT_LT(platform::elapsed_ms(t0), 150);  // instead of 10 × 100 ms
  EXPECT_EQ(cursor(), std::make_pair(0, 10));
  t0 = platform::now_ms();
  print(repeat("い", 3) + "/");  // a new text is paced again
  EXPECT_GE(platform::elapsed_ms(t0), 300);
  platform::set_window_proc(nullptr);
}

TEST_F(PrinterTest, RubySlotsSpreadTheReadingOverTheGroup) {
  // Horizontal: slot = span · 2 / (bytes + 1), centred when wider than a ruby character.
  EXPECT_EQ(ruby_slots(52, 6, 3, false).pitch, 14);
  EXPECT_EQ(ruby_slots(52, 6, 3, false).offset, 0);
  EXPECT_EQ(ruby_slots(200, 4, 2, false).offset, (80 - 13) / 2);
  // Vertical: span / characters / 2, at least a ruby character high; no characters
  // count as one.
  EXPECT_EQ(ruby_slots(52, 6, 3, true).pitch, 13);
  EXPECT_EQ(ruby_slots(200, 0, 0, true).pitch, 100);
  EXPECT_EQ(ruby_slots(200, 0, 0, true).offset, (100 - 13) / 2);
}

TEST_F(PrinterTest, SpacesAndTabsTakeNoCell) {
  print(sj("あ") + " \t " + sj("い") + "/");
  EXPECT_EQ(cursor(), std::make_pair(0, 2));
}

TEST_F(PrinterTest, ClickAndPageWaits) {
  input.skip_mode = 1;  // every wait ends at once
  auto lines =
      traced([] { print(sj("あ") + "@" + sj("い") + "_@" + sj("う") + "\\" + sj("え") + "/"); });
  EXPECT_EQ(count_events(lines, "\"kind\":\"click\""), 2);  // started and ended
  EXPECT_EQ(count_events(lines, "\"kind\":\"page\""), 2);
  EXPECT_EQ(cursor(), std::make_pair(0, 1));  // the page wait cleared the page
  EXPECT_EQ(calls.last_wait_kind, 1);
}

TEST_F(PrinterTest, ClickPageModeSkipsClickWaitsOnly) {
  input.skip_mode = 1;
  printer.click_page_mode = 1;
  auto lines = traced([] { print(sj("あ") + "@" + sj("い") + "\\/"); });
  EXPECT_EQ(count_events(lines, "\"ev\":\"wait\""), 1);
  EXPECT_EQ(count_events(lines, "\"kind\":\"page\""), 2);
}

TEST_F(PrinterTest, ClickstrWaitsAfterTheLastMarkOfARun) {
  input.skip_mode = 1;
  printer.clickstr_chars = sj("。！");
  auto lines = traced([] { print(sj("あ。。い！う") + "_" + sj("。え") + "/"); });
  // After the second 。 and after ！; the 。 marked with '_' does not wait.
  EXPECT_EQ(count_events(lines, "\"ev\":\"wait\",\"kind\":\"click\""), 2);
  auto before_wait = traced([] { print(sj("あ。") + "@/"); });
  EXPECT_EQ(count_events(before_wait, "\"ev\":\"wait\""), 1);  // the '@' is the only wait
}

TEST_F(PrinterTest, ClickstrBecomesAPageWaitInTheMargin) {
  input.skip_mode = 1;
  printer.clickstr_chars = sj("。");
  printer.clickstr_margin = 2;
  text_window.lines = 10;
  text_window.cur_line = 7;
  auto click = traced([] { print(sj("あ。") + "/"); });
  EXPECT_EQ(count_events(click, "\"ev\":\"wait\",\"kind\":\"click\""), 1);
  text_window.cur_line = 8;
  auto page = traced([] { print(sj("あ。") + "/"); });
  EXPECT_EQ(count_events(page, "\"ev\":\"wait\",\"kind\":\"page\""), 1);
}

struct ErrorCase {
  const char* what;
  std::function<void()> setup;
  std::string text;
  const char* message;
};

TEST_F(PrinterTest, PrinterErrors) {
  const ErrorCase cases[] = {
      {"slash not at the end", [] {}, sj("あ") + "/" + sj("い"),
       "表示文中の、/の次は改行文字でなければなりません。"},
      {"textmode 0", [] { text_window.textmode = 0; }, sj("あ"),
       "textmodeが非表示設定なのに文字を書こうとしました。"},
      {"outside the window", [] { text_window.win_x2 = 40; }, sj("あい"),
       "文字がウィンドウからはみ出ました"},
      {"past the last line", [] { text_window.lines = 1; }, sj("あ"),
       "文字が枠をはみ出してしまいました。"},
      {"ruby without reading", [] {}, "(" + sj("あ"), "ルビの(の後に/と)がありません。"},
  };
  for (const ErrorCase& c : cases) {
    SetUp();
    c.setup();
    EXPECT_EQ(error_of([&] { print(c.text); }), c.message) << c.what;
  }
}

TEST_F(PrinterTest, AWrappedLineWithinTheWindowPrintsWhereTheNextCharacterFits) {
  text_window.win_x2 = text_window.text_x + 2 * text_window.pitch_x + 1;  // room for two cells
  text_window.columns = 2;
  print(repeat("あ", 3) + "/");
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

}  // namespace

}  // namespace tavorin
