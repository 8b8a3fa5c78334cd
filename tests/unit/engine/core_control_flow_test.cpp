// Control flow: jumps, subroutines, loops, line skips, conditions and their errors.
#include <gtest/gtest.h>

#include "test_game.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

// A script fragment with the texts it must print, in order. The texts also fix the path taken: a
// line reached by mistake adds one, a line passed over leaves one out.
struct FlowCase {
  const char* name;
  const char* lines;  // the game run after *start; `end` is appended
  Texts texts;
};

// Variables print as full-width digits. A `for` that runs out has stepped once past its end, so 1
// to 3 leaves 4 and 3 to 1 by -1 leaves 0, while `break` leaves the counter as it stands. The
// labels of tablegoto count from 0, so 1 picks *b. In the skip -1 case the `if` goes back to the
// `inc` line until %0 is 3, which prints １, ２ and ３ before い.
const FlowCase kFlows[] = {
    {"gosub returns behind its operand on the same line",
     "gosub *sub:あ\nend\n*sub\nい\nreturn",
     {"い", "あ"}},
    {"for counts up and leaves the end value plus one",
     "for %0=1 to 3\n%0\nnext\n%0",
     {"１", "２", "３", "４"}},
    {"for counts down with a negative step",
     "for %0=3 to 1 step -1\n%0\nnext\n%0",
     {"３", "２", "１", "０"}},
    {"for whose range is empty skips to after the next next",
     "for %0=5 to 1\nあ\nnext\nい",
     {"い"}},
    {"step 0 only ends by break",
     "mov %1,0\nfor %0=1 to 5 step 0\ninc %1\nif %1=3 break\nnext\n%0%1",
     {"１３"}},
    {"break continues after the loop's next", "for %0=1 to 9\nbreak\nあ\nnext\nい%0", {"い１"}},
    {"break to a label leaves the loop", "for %0=1 to 9\nbreak *out\nnext\n*out\nあ%0", {"あ１"}},
    {"nested loops keep their own frames",
     "for %0=1 to 2\nfor %1=1 to 2\n%0%1\nnext\nnext",
     {"１１", "１２", "２１", "２２"}},
    {"skip 1 continues at the next line", "skip 1:あ\nい", {"い"}},
    {"skip 0 continues on the same line", "skip 0:あ\nい", {"あ", "い"}},
    {"skip -1 goes back to the previous line",
     "mov %0,0\ninc %0:%0\nif %0<3 skip -1\nい",
     {"１", "２", "３", "い"}},
    {"tablegoto picks the label by number",
     "tablegoto 1, *a, *b, *c\n*a\nあ\n*b\nい\nend\n*c\nう",
     {"い"}},
    {"tablegoto below zero picks the first label",
     "tablegoto -3, *a, *b\n*a\nあ\nend\n*b\nい",
     {"あ"}},
    {"jumpf lands after the next tilde three lines on", "jumpf\nあ\nい\n~う", {"う"}},
    {"jumpb lands after the tilde before it", "mov %0,0\n~inc %0\nif %0<2 jumpb\n%0", {"２"}},
    {"goto through a string variable holding *label",
     "mov $0,\"*Far\"\ngoto $0\nあ\n*far\nい",
     {"い"}},
    {"if runs the rest of the line only when it holds",
     "mov %0,1\nif %0=1 あ\nif %0=2 い\nう",
     {"あ", "う"}},
    {"notif runs the rest of the line when the items are false",
     "mov %0,1:mov %1,2\nnotif %0==1 && %1==2 あ\nnotif %0==5 && %1==6 い",
     {"い"}},
    {"noreturn leaves the subroutine for good",
     "gosub *sub\nend\n*sub\nnoreturn\ngoto *done\n*done\nあ",
     {"あ"}},
};

class Flow : public testing::TestWithParam<FlowCase> {};

TEST_P(Flow, PrintsWhatTheScriptReaches) {
  TestGame game;
  GameRun run = game.run_script_text(game_with(GetParam().lines));
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.texts, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Core, Flow, testing::ValuesIn(kFlows));

// 1000 nested subroutine calls fit the stack; the 1001st is refused.
TEST(CallStack, HoldsAThousandNestedCalls) {
  // The main lines make the first call and *r calls itself while %0 is below `calls`, so the
  // nesting is exactly `calls` deep. With 3, %0 goes 1, 2, 3 and the third level returns without
  // another call.
  auto nested = [](int calls) {
    return game_with("mov %0,0\ngosub *r\n%0\nend\n*r\ninc %0\nif %0<" + std::to_string(calls) +
                     " gosub *r\nreturn");
  };
  TestGame game;
  GameRun ok = game.run_script_text(nested(1000));
  EXPECT_EQ(ok.texts, Texts{"１０００"});
  GameRun full = game.run_script_text(nested(1001));
  EXPECT_EQ(full.error.title, "スタックエラー");
  EXPECT_EQ(full.error.message, "gosub文のせいでスタックが溢れました。");
  EXPECT_EQ(full.error.line, 10);
}

// Loops need four entries, so the loop limit is reached three entries earlier.
TEST(CallStack, RefusesALoopThatNoLongerFits) {
  TestGame game;
  // At the deepest level 996 calls and the 4 entries of the loop make 1000, which just fits. The
  // shallower levels run the same loop on the way back, with more room.
  GameRun run = game.run_script_text(game_with(
      "mov %0,0\ngosub *r\nend\n*r\ninc %0\nif %0<996 gosub *r\nfor %1=1 to 2\nnext\nreturn"));
  EXPECT_EQ(run.error.message, "");
  // 997 calls and 4 entries would make 1001, so the first `for` reached, at the deepest level, is
  // refused.
  run = game.run_script_text(game_with(
      "mov %0,0\ngosub *r\nend\n*r\ninc %0\nif %0<997 gosub *r\nfor %1=1 to 2\nnext\nreturn"));
  EXPECT_EQ(run.error.message, "for文のせいでスタックが溢れました。");
}

}  // namespace

}  // namespace tavorin
