// The engine's own texts: Japanese as written by default, the catalogue's English
// after choosing it.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace tavorin {

namespace {

// The chosen language outlives a test, so each one hands Japanese back; otherwise a test run later
// in the same process would start in English.
class Language : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string error;
    platform::choose_language("ja", error);
  }
};

TEST_F(Language, TheTextsAreAsWrittenUntilAnotherLanguageIsChosen) {
  EXPECT_EQ(platform::chosen_language(), "ja");
  // own_text answers in Shift_JIS and own_text_utf8 in UTF-8, so only the first needs sjis()
  // around the expected literal.
  EXPECT_EQ(platform::own_text("終了しますか？"), platform::sjis("終了しますか？"));
  EXPECT_EQ(platform::own_text_utf8("はい(_Y)"), "はい(_Y)");
}

TEST_F(Language, EnglishComesFromTheCatalogue) {
  std::string error;
  ASSERT_TRUE(platform::choose_language("en", error)) << error;
  EXPECT_EQ(platform::chosen_language(), "en");
  EXPECT_EQ(platform::own_text("終了しますか？"), "Do you want to quit?");
  EXPECT_EQ(platform::own_text("画面"), "Screen");
  EXPECT_EQ(platform::own_text_utf8("はい(_Y)"), "_Yes");
  // A text the catalogue lacks stays Japanese, still as engine text.
  EXPECT_EQ(platform::own_text("目録にない文"), platform::sjis("目録にない文"));
  ASSERT_TRUE(platform::choose_language("ja", error));
  EXPECT_EQ(platform::own_text("画面"), platform::sjis("画面"));
}

TEST_F(Language, ALanguageWithoutACatalogueIsRefusedAndTheTextsStayJapanese) {
  // Codes match exactly: "EN" and "en_US" do not fall back to "en", and an empty code is refused
  // rather than taken as the default.
  for (const char* code : {"fr", "EN", "e", "english", "en_US", "../en", ""}) {
    // Fresh for each code, so a message left by the previous refusal cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(platform::choose_language(code, error)) << code;
    EXPECT_FALSE(error.empty()) << code;
    EXPECT_EQ(platform::chosen_language(), "ja") << code;
    EXPECT_EQ(platform::own_text("画面"), platform::sjis("画面")) << code;
  }
}

}  // namespace

}  // namespace tavorin
