// Variables, arrays, aliases and integer limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/script_image.h"
#include "engine/variables.h"
#include "test_game.h"

namespace tavorin {

namespace {

struct ErrorCase {
  const char* lines;
  const char* title;
  const char* message;
  int line;
};

// The ASSERT leaves only this function when the script unexpectedly succeeds, so a caller looping
// over a table still goes on to the next case.
void expect_error(const ErrorCase& c) {
  TestGame game;
  ASSERT_FALSE(game.run_define(c.lines)) << c.lines;
  EXPECT_EQ(game.error().title, c.title) << c.lines;
  EXPECT_EQ(game.error().message, c.message) << c.lines;
  EXPECT_EQ(game.error().line, c.line) << c.lines;
}

// The sizes in dim are the highest valid subscripts, so [2][3] makes 3 * 4 = 12 elements. movl
// fills the four elements of row 1, data[4] to data[7], which puts 9 at ?0[1][2]; ?0[2][3] is 2 *
// 4 + 3 = 11, the last one.
TEST(Array, TwoDimensionsAreRowMajorAndMovlFillsARow) {
  TestGame game;
  ASSERT_TRUE(game.run_define(
      "dim ?0[2][3]\nmovl ?0[1], 7,8,9,10\nmov ?0[2][3],99\nmov %0,?0[1][2]\nmov %1,?0[2][3]"))
      << game.error().message;
  const ArrayVar* array = find_array(0);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->data.size(), 12u);
  EXPECT_EQ(array->data[4], 7);  // (1,0) = 1 * 4 + 0
  EXPECT_EQ(array->data[7], 10);
  EXPECT_EQ(array->data[11], 99);
  EXPECT_EQ(vars.NumVars[0], 9);
  EXPECT_EQ(vars.NumVars[1], 99);
}

// With %0 = 5 and %1 = 2 the array is ?5[4], and both later statements reach its last element:
// ?5[2+2] stores 3 and ?%0[4] reads it back.
TEST(Array, NumberAndSubscriptsMayBeVariables) {
  TestGame game;
  ASSERT_TRUE(game.run_define("mov %0,5:mov %1,2\ndim ?%0[%1*2]\nmov ?5[%1+2],3\nmov %2,?%0[4]"))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[2], 3);
}

TEST(Array, Errors) {
  const ErrorCase cases[] = {
      {"dim ?0[2][3]\nmov %0,?0[3][0]", "エラー",
       "配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値3）", 3},
      {"dim ?0[2][3]\nmov %0,?0[0][-1]", "エラー",
       "配列の添字が宣言された範囲を超えています（第2次元 最大値3 指定値-1）", 3},
      {"dim ?0[2][3]\nmov %0,?0[1]", "エラー", "配列の添字指定が間違っています。", 3},
      {"dim ?0[2][3]\nmov ?0[1][1][1],1", "エラー", "配列の添字指定が間違っています。", 3},
      {"mov %0,?7[1]", "エラー", "配列の添字指定が間違っています。", 2},
      {"dim ?0[2]\nmov %0,?0[1", "エラー", "配列変数指定が間違っています。", 3},
      {"dim ?0[2]\ndim ?0[3]", "エラー", "配列変数の二重宣言です。", 3},
      {"dim %0[2]", "エラー", "Dim文の第一引数は~数字です。", 2},
      {"dim ?0[-1]", "エラー", "配列の大きさが不正です。", 2},
      {"dim ?0[65535][65535]", "エラー", "配列が大きすぎます。", 2},
      {"dim ?0[8388607]\ndim ?1[8388607]\ndim ?2[0]", "エラー", "配列が大きすぎます。", 4},
      {"dim ?0[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1]", "エラー",
       "配列の次元が多すぎます。", 2},
      {"dim ?0[2][1]\nmovl ?0[1], 1", "構文エラー", "コンマが必要なところにコンマが有りません。",
       3},
      {"dim ?0[2]\nmovl %0, 1", "エラー", "movlの第一引数は?数字です。", 3},
      {"dim ?0[2]\nmovl ?0[1], 1", "エラー", "配列の添字指定が間違っています。", 3},
  };
  for (const auto& c : cases) expect_error(c);
}

TEST(Array, AtMost4096Arrays) {
  std::string lines;
  for (int i = 0; i < 4096; ++i) lines += "dim ?" + std::to_string(i) + "[0]\n";
  TestGame game;
  ASSERT_TRUE(game.run_define(lines)) << game.error().message;
  TestGame full;
  // The extra array uses a number not declared before, so the failure comes from the count and not
  // from a double declaration.
  ASSERT_FALSE(full.run_define(lines + "dim ?5000[0]"));
  EXPECT_EQ(full.error().message, "配列変数が多すぎます。");
  EXPECT_EQ(full.error().line, 4098);
}

TEST(Array, ZeroMaximumIsOneElement) {
  TestGame game;
  ASSERT_TRUE(game.run_define("dim ?3[0]\nmov ?3[0],4\nmov %0,?3[0]")) << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 4);
}

TEST(Mov, StringAndRunForms) {
  TestGame game;
  ASSERT_TRUE(
      game.run_define("mov $3,\"あい\"\nmov5 %10,1,2,3,4,5\nmov10 %4086,1,2,3,4,5,6,7,8,9,10"))
      << game.error().message;
  EXPECT_EQ(str_var_utf8(3), "あい");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(vars.NumVars[10 + i], i + 1);
  // mov10 starting at %4086 ends exactly on the last variable, 4095.
  EXPECT_EQ(vars.NumVars[4095], 10);
}

// The third target would be %4096. The whole run is checked before the first store, so the two
// targets that do exist keep their 0.
TEST(Mov, RunPastTheLastVariableStoresNothing) {
  TestGame game;
  ASSERT_FALSE(game.run_define("mov3 %4094,1,2,3"));
  EXPECT_EQ(game.error().title, "実行時エラー");
  EXPECT_EQ(game.error().message, "変数番号4096が範囲外です。");
  EXPECT_EQ(vars.NumVars[4094], 0);
  EXPECT_EQ(vars.NumVars[4095], 0);
}

TEST(Mov, Errors) {
  const ErrorCase cases[] = {
      {"mov 5,1", "構文エラー", "movの第一引数は数字／文字変数／配列です。", 2},
      {"mov3 $0,1,2,3", "構文エラー", "mov3の第一引数は数字変数です。", 2},
      {"mov4 0,1,2,3,4", "構文エラー", "mov4の第一引数は数字変数です。", 2},
      {"mov10 x", "構文エラー", "mov10の第一引数は数字変数です。", 2},
      {"mov5 %0,1,2,3,4", "構文エラー", "コンマが必要なところにコンマが有りません。", 2},
      {"mov $4096,\"a\"", "実行時エラー", "変数番号4096が範囲外です。", 2},
      {"mov %0 1", "構文エラー", "コンマが必要なところにコンマが有りません。", 2},
  };
  for (const auto& c : cases) expect_error(c);
}

// %20 and %21 copy %10 right after each store, which shows the value was already clamped by then:
// 150 becomes 100 and -5 becomes 0. The final add reaches 600 and is cut back to 100.
TEST(IntLimit, ClampsAfterTheListedStores) {
  TestGame game;
  ASSERT_TRUE(
      game.run_define("intlimit 10,0,100\nintlimit 11,5,-1\nintlimit 12,9,3\n"
                      "mov %10,150:mov %20,%10\nmov %10,-5:mov %21,%10\n"
                      "mov %11,-50\nmov %12,1\nadd %10,500"))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[20], 100);
  EXPECT_EQ(vars.NumVars[21], 0);
  EXPECT_EQ(vars.NumVars[11], -50);  // an upper bound of -1 leaves it unbounded
  EXPECT_EQ(vars.NumVars[12], 9);    // lower above upper: the value ends at the lower bound
  EXPECT_EQ(vars.NumVars[10], 100);
}

// The second intlimit on %10 has an upper bound of -1, which lifts the first, so 500 stays. len
// runs after atoi, so the 77 still in %11 shows that neither of them clamps.
TEST(IntLimit, RemovingABoundAndStoresThatDoNotClamp) {
  TestGame game;
  ASSERT_TRUE(
      game.run_define("intlimit 10,0,100\nintlimit 10,0,-1\nmov %10,500\n"
                      "intlimit 11,0,5\natoi %11,\"77\"\nlen %12,\"abc\""))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[10], 500);
  EXPECT_EQ(vars.NumVars[11], 77);  // atoi does not apply the limits …
  TestGame other;
  ASSERT_TRUE(other.run_define("intlimit 11,0,5\natoi %11,\"77\"\ninc %0"))
      << other.error().message;
  EXPECT_EQ(vars.NumVars[11], 5);  // … but the next limited store clamps every bounded variable
}

TEST(IntLimit, VariableNumberIsATermAndChecked) {
  TestGame game;
  // %5 holds 10, so the bound goes to variable 10.
  ASSERT_TRUE(game.run_define("mov %5,10\nintlimit %5,0,1\nmov %10,50")) << game.error().message;
  EXPECT_EQ(vars.NumVars[10], 1);
  expect_error({"intlimit 4096,0,1", "実行時エラー", "変数番号4096が範囲外です。", 2});
}

// Case is folded both where an alias is defined and where it is used, so COUNT finds Count. %0
// becomes 3 + 4 = 7, and %%0 then stores into %7.
TEST(Alias, NumericAndStringAliasesAreFoundByFoldedName) {
  TestGame game;
  ASSERT_TRUE(
      game.run_define("numalias Count,3\nnumalias other,4\nstralias Greeting,\"やあ\"\n"
                      "mov %0,COUNT+other\nmov $0,greeting\nmov %%0,1"))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 7);
  EXPECT_EQ(str_var_utf8(0), "やあ");
  EXPECT_EQ(vars.NumVars[7], 1);
}

TEST(Alias, Errors) {
  // Folding also applies to the duplicate check: A collides with a, and the message shows the
  // folded name.
  const ErrorCase cases[] = {
      {"numalias a,1\nnumalias A,1", "エラー", "数字エイリアスaが二重定義されています。", 3},
      {"stralias s,\"x\"\nstralias s,\"y\"", "エラー", "文字列エイリアスsが二重定義されています。",
       3},
      {"mov $0,nosuch", "構文エラー", "文字列が来るべきところに文字列がありません。", 2},
  };
  for (const auto& c : cases) expect_error(c);
}

TEST(Alias, TableHoldsTenThousandNames) {
  std::string lines;
  for (int i = 0; i < 10000; ++i)
    lines += "numalias n" + std::to_string(i) + "," + std::to_string(i) + "\n";
  TestGame game;
  // The sum reads the last and the first entry of the full table: 9999 + 0.
  ASSERT_TRUE(game.run_define(lines + "mov %0,n9999+n0")) << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 9999);
  TestGame full;
  ASSERT_FALSE(full.run_define(lines + "numalias extra,1"));
  EXPECT_EQ(full.error().message, "数字エイリアスが多すぎます。");
}

// The border is the first global number: 199 is cleared and 200 survives, for numbers and strings
// alike. The border is asserted first because the chosen variables only test it while it is 200.
TEST(Variables, RunResetClearsOnlyTheLocalOnes) {
  TestGame game;
  ASSERT_TRUE(game.run_define("mov %199,1:mov %200,2:mov $199,\"a\":mov $200,\"b\""))
      << game.error().message;
  ASSERT_EQ(script.GlobalBorder, 200);
  clear_local_variables();
  EXPECT_EQ(vars.NumVars[199], 0);
  EXPECT_EQ(vars.NumVars[200], 2);
  EXPECT_EQ(vars.StrVars[199], "");
  EXPECT_EQ(vars.StrVars[200], "b");
}

}  // namespace

namespace {

// The clamp as the walk over all 4096 variables defines it.
void reference_clamp(int* values, const IntLimit* limits) {
  // The upper bound is applied before the lower, so the lower one wins when they are crossed: with
  // limits 9 and 3, a value of 5 goes to 3 and then to 9. An upper bound of -1 means unbounded and
  // turns off the lower bound too.
  for (int n = 0; n < kVariableCount; ++n) {
    if (limits[n].upper == -1) continue;
    if (values[n] > limits[n].upper) values[n] = limits[n].upper;
    if (values[n] < limits[n].lower) values[n] = limits[n].lower;
  }
}

// Limits pile up from round to round, so apply_int_limits is compared with the plain walk over a
// changing set of bounded variables, including ones whose bound is removed again.
TEST(IntLimit, SameResultsAsTheWalkOverEveryVariable) {
  // No game is started here, so whatever earlier tests left in the variables and limits has to be
  // cleared by hand.
  reset_variables();
  uint32_t seed = 99;
  // The seed is fixed, so a failing round fails again on the next run. The low 8 bits are dropped
  // because they repeat quickly in this kind of generator; results run from 0 to range - 1.
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  std::vector<int> expected(kVariableCount);
  for (int round = 0; round < 300; ++round) {
    int n = next(kVariableCount);
    // Bounds fall between -100 and 99 and are drawn independently, so crossed pairs occur. About a
    // quarter of the draws force -1, so that removal is exercised often.
    int lower = next(200) - 100, upper = next(4) == 0 ? -1 : next(200) - 100;
    set_int_limit(n, lower, upper);
    // Writing to the array directly bypasses the clamp, so values outside their limits are waiting
    // when apply_int_limits runs.
    for (int i = 0; i < 20; ++i) vars.NumVars[next(kVariableCount)] = next(1000) - 500;
    // The copy must be taken before apply_int_limits, so that both clamps start from the same
    // values.
    expected.assign(vars.NumVars, vars.NumVars + kVariableCount);
    reference_clamp(expected.data(), vars.IntLimits);
    apply_int_limits();
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), vars.NumVars)) << "round " << round;
  }
}

}  // namespace

}  // namespace tavorin
