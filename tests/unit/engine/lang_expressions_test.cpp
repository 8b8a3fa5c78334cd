// Integer expressions and terms: text → value, or the error they end in.
#include <gtest/gtest.h>

#include <climits>

#include "engine/variables.h"
#include "test_game.h"

namespace tavorin {

namespace {

struct ValueCase {
  const char* expression;
  int value;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.expression; }

// %1 = 7, %2 = -3, %3 = 1, ?0[2] = 40 and the alias ten = 10 are set up first.
const char* kSetup =
    "mov %1,7:mov %2,-3:mov %3,1\n"
    "dim ?0[4]:mov ?0[2],40\n"
    "numalias ten,10\n";

// Operators of equal rank group from the left: 10-4-3 is (10-4)-3 = 3. Division truncates toward
// zero and mod takes the sign of its left side, so -7/2 is -3 and -7 mod 3 is -1. "%%3" reads %3 =
// 1 first and then %1 = 7. Sums and products wrap to 32 bits. The last two rows need care in the
// evaluator, because INT_MIN / -1 and INT_MIN % -1 are undefined for a C++ int.
const ValueCase kValues[] = {
    {"2+3*4", 14},
    {"(2+3)*4", 20},
    {"10-4-3", 3},
    {"20/4/5", 1},
    {"7 mod 3", 1},
    {"-7 mod 3", -1},
    {"7 MoD 3", 1},
    {"7 mod\t-3", 1},
    {"-7/2", -3},
    {"2*-3", -6},
    {"5 - -3", 8},
    {"-(2+3)", -5},
    {"--4", 4},
    {"((1))", 1},
    {"  4  *  ( 1 + 1 )  ", 8},
    {"%1*%2", -21},
    {"%%3", 7},
    {"?0[2]/4", 10},
    {"?0[%3+1]", 40},
    {"ten*ten", 100},
    {"TEN", 10},
    {"2147483647+1", INT_MIN},
    {"-2147483647-1", INT_MIN},
    {"65536*65536", 0},
    {"4294967297", 1},                    // literals wrap modulo 2^32
    {"12345678901234567", 1567312775},    // 17 digits
    {"999999999999999999", -1486618625},  // 18 digits are the most a literal may have
    {"(-2147483647-1)/-1", INT_MIN},
    {"(-2147483647-1) mod -1", 0},
};

class ExpressionValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ExpressionValue, EvaluatesAsWritten) {
  TestGame game;
  ASSERT_TRUE(game.run_define(std::string(kSetup) + "mov %0," + GetParam().expression))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[0], GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpressionValue, testing::ValuesIn(kValues));

struct ErrorCase {
  const char* expression;
  const char* title;
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.expression; }

// The title tells the stages apart: a missing or overlong number is a syntax error, while a
// variable number outside 0 to 4095 is a runtime error. The overlong literal has 19 digits, one
// more than allowed.
const ErrorCase kErrors[] = {
    {"(1+2", "エラー", "式のカッコの対応が間違っています"},
    {"1+2)", "エラー", "式のカッコの対応が間違っています"},
    {"2(3)", "エラー", "式のカッコの対応が間違っています"},
    {"+5", "エラー", "式が間違っています"},
    {"1+*2", "エラー", "式が間違っています"},
    {"mod 2", "エラー", "式が間違っています"},
    {")1(", "エラー", "式が間違っています"},
    {"(-)5", "エラー", "式が間違っています"},
    {"1/0", "０除算エラー", "０で除算しました。"},
    {"1 mod 0", "０除算エラー", "０で剰余演算しました。"},
    {"1+", "構文エラー", "数字がくるべきところに数字がありません。"},
    {"nosuchalias", "構文エラー", "数字がくるべきところに数字がありません。"},
    {"1234567890123456789", "構文エラー", "数字が長すぎます。:1234567890123456789"},
    {"%4096", "実行時エラー", "変数番号4096が範囲外です。"},
    {"%-1", "実行時エラー", "変数番号-1が範囲外です。"},
};

class ExpressionError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionError, IsReported) {
  TestGame game;
  ASSERT_FALSE(game.run_define(std::string("mov %0,") + GetParam().expression));
  EXPECT_EQ(game.error().title, GetParam().title);
  EXPECT_EQ(game.error().message, GetParam().message);
  EXPECT_EQ(game.error().line, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpressionError, testing::ValuesIn(kErrors));

// A colon ends the first expression. The third ends at a blank followed by "mov", which begins
// like the operator mod but is left to run as the next statement on the same line.
TEST(Expression, EndsAtTheFirstByteThatCannotContinueIt) {
  TestGame game;
  ASSERT_TRUE(game.run_define("mov %0,1+2:mov %1,3\nmov %2,4 mov %3,5")) << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 3);
  EXPECT_EQ(vars.NumVars[1], 3);
  EXPECT_EQ(vars.NumVars[2], 4);
  EXPECT_EQ(vars.NumVars[3], 5);
}

// The expression ends after 7, and "mod2" is then read as the name of the next command, which is
// why the error is about an unknown command and not about the expression.
TEST(Expression, ModWithoutABlankIsNotTheOperator) {
  TestGame game;
  ASSERT_FALSE(game.run_define("mov %0,7 mod2"));
  EXPECT_EQ(game.error().message, "不正な命令\"mod2\"です。");
}

// The newline serves as the blank that mod needs, so the right side comes from the following line:
// 7 mod 4 = 3.
TEST(Expression, ModConsumesTheNewlineAfterIt) {
  TestGame game;
  ASSERT_TRUE(game.run_define("mov %0,7 mod\n4")) << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 3);
}

TEST(Expression, DeepNestingIsAnErrorNotACrash) {
  TestGame game;
  // Each % takes the term after it as its variable number, so 5000 of them nest 5000 levels deep.
  ASSERT_FALSE(game.run_define("mov %0," + std::string(5000, '%') + "0"));
  EXPECT_EQ(game.error().message, "式の入れ子が深すぎます。");
}

TEST(Term, PlusReadsZeroAndMinusWithoutDigitsReadsZero) {
  TestGame game;
  // intlimit reads its variable number as a term: "+" reads 0 and stays for the comma check.
  ASSERT_FALSE(game.run_define("intlimit +5,0,1"));
  EXPECT_EQ(game.error().message, "コンマが必要なところにコンマが有りません。");
  TestGame other;
  // The lone minus is consumed and gives variable 0 the range 0 to 1, so storing 5 in %0 leaves 1.
  ASSERT_TRUE(other.run_define("mov %1,9:intlimit -,0,1:mov %0,5")) << other.error().message;
  EXPECT_EQ(vars.NumVars[0], 1);
}

}  // namespace

}  // namespace tavorin
