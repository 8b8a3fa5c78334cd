// Conditions of if and notif: comparisons, &&, strings and the log tests.
#include <gtest/gtest.h>

#include "engine/variables.h"
#include "test_game.h"

namespace tavorin {

namespace {

struct ConditionCase {
  const char* condition;
  bool if_runs;     // `if condition` runs the rest of the line
  bool notif_runs;  // `notif condition` runs it
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.condition; }

// %0 = 1, %1 = 2, $0 = "abc", $1 empty.
const char* kSetup = "mov %0,1:mov %1,2:mov $0,\"abc\"\n";

// The two columns are not opposites once && is involved: if needs every item true, while notif
// needs every item false. In "%0==1 && %1==3" the first item is true and the second false, so
// neither command runs the line; in "%0==0 && %1==3" both are false, so notif does.
const ConditionCase kConditions[] = {
    {"%0==1", true, false},
    {"%0=1", true, false},
    {"%0!=1", false, true},
    {"%0<>1", false, true},
    {"%0<%1", true, false},
    {"%0>%1", false, true},
    {"%1>=2", true, false},
    {"%1<=1", false, true},
    {"%0+1 == %1*1", true, false},
    {"%0==1 && %1==2", true, false},
    {"%0==1 & %1==2", true, false},
    {"%0==1 && %1==3", false, false},  // notif: the second item is true, so it does not run
    {"%0==0 && %1==3", false, true},
    {"\"abc\" < \"abd\"", true, false},
    {"$0 == \"abc\"", true, false},
    {"$1 == \"\"", true, false},
    {"\"あ\" > \"a\"", true, false},  // bytes compare unsigned (0x82 > 0x61)
};

class Condition : public testing::TestWithParam<ConditionCase> {};

TEST_P(Condition, DecidesTheRestOfTheLine) {
  for (const char* command : {"if", "notif"}) {
    // Each command gets a fresh game, so a 1 that the if pass stored in %9 cannot be mistaken for
    // a store by notif.
    TestGame game;
    std::string line = std::string(command) + " " + GetParam().condition + " mov %9,1";
    ASSERT_TRUE(game.run_define(std::string(kSetup) + line + "\nmov %8,1"))
        << line << ": " << game.error().message;
    // Of the two command names, only "if" begins with 'i'.
    bool expected = command[0] == 'i' ? GetParam().if_runs : GetParam().notif_runs;
    EXPECT_EQ(vars.NumVars[9], expected ? 1 : 0) << line;
    EXPECT_EQ(vars.NumVars[8], 1) << "the next line always runs: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Condition, testing::ValuesIn(kConditions));

// Variable numbers end at 4095, so reading %5000 would stop the run with an error; a run that
// finishes shows the second item was skipped. A false first item settles if, a true one settles
// notif.
TEST(Condition, ItemsAfterTheDecidingOneAreNotRead) {
  TestGame game;
  ASSERT_TRUE(game.run_define("if 1==0 && %5000==1 mov %9,1\nnotif 1==1 && %5000==1 mov %9,1"))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[9], 0);
}

struct ConditionError {
  const char* line;
  const char* message;
};

const ConditionError kConditionErrors[] = {
    {"if %0 ! 1 mov %9,1", "if条件式が間違っています。"},
    {"if %0 1 mov %9,1", "if条件式が間違っています。"},
    {"if fxyz \"a\" mov %9,1", "if条件式が間違っています。"},
    {"if fchk \"a.bmp\" mov %9,1", "fchk条件式は、定義ブロックでは使えません。"},
    {"notif lchk *start mov %9,1", "lchk条件式は、定義ブロックでは使えません。"},
};

TEST(Condition, ErrorsAreReported) {
  for (const auto& c : kConditionErrors) {
    TestGame game;
    ASSERT_FALSE(game.run_define(c.line)) << c.line;
    EXPECT_EQ(game.error().title, "エラー") << c.line;
    EXPECT_EQ(game.error().message, c.message) << c.line;
    EXPECT_EQ(game.error().line, 2) << c.line;
  }
}

// Both scripts compare the same values and differ only in the side the alias stands on. On the
// right, four reads as 4, the comparison holds and %9 becomes 1.
TEST(Condition, AnAliasStartingWithForLCannotStartAnItem) {
  TestGame game;
  ASSERT_FALSE(game.run_define("numalias four,4\nif four==4 mov %9,1"));
  EXPECT_EQ(game.error().message, "if条件式が間違っています。");
  TestGame other;
  ASSERT_TRUE(other.run_define("numalias four,4\nif 4==four mov %9,1")) << other.error().message;
  EXPECT_EQ(vars.NumVars[9], 1);
}

}  // namespace

}  // namespace tavorin
