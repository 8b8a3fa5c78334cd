// Operand readers: blanks, commas, words, string operands, label operands and colours.
#include "engine/readers.h"

#include "engine/debug_window.h"
#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

constexpr size_t kMaxWordLength = 254;
// A literal of exactly 510 bytes passes, because the closing quote is looked for before the length
// is tested.
constexpr size_t kMaxLiteralLength = 510;
// The log conditionals nest string operands inside string operands; a bound keeps a
// hostile script from exhausting the C++ stack.
constexpr int kMaxStringNesting = 256;

int string_nesting = 0;

struct StringNesting {
  StringNesting() {
    if (++string_nesting > kMaxStringNesting) {
      // The error does not return here, so the count is zeroed first; the destructor's test then
      // keeps it from going below 0 if outer levels unwind.
      string_nesting = 0;
      report_error(sjis("エラー"), sjis("文字列指定の入れ子が深すぎます。"));
    }
  }
  ~StringNesting() {
    if (string_nesting > 0) --string_nesting;
  }
};

const char* image() { return script.ScriptImage.c_str(); }
char current() { return image()[script.ScriptPos]; }

// Byte classes of words: 1 = may start a word, 2 = may continue one, 4 = upper case.
struct WordBytes {
  // Bytes left at 0 end a word, among them all from 0x80 up, so a Shift-JIS character cannot be
  // part of one.
  unsigned char classes[256] = {};
  constexpr WordBytes() {
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = 1 | 2;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = 1 | 2 | 4;
    for (int c = '0'; c <= '9'; ++c) classes[c] = 2;
    classes['_'] = 1 | 2;
  }
};
constexpr WordBytes kWordBytes;

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
unsigned char word_class(char c) { return kWordBytes.classes[static_cast<unsigned char>(c)]; }
bool is_word_start(char c) { return word_class(c) & 1; }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

[[noreturn]] void log_operand_error() {
  report_error(sjis("エラー"), sjis("ファイル文字列指定は(\"ファイル名\")という形式です。"));
}

// Skips no blanks itself: the operand readers called before it have already passed those after the
// operand.
void expect_closing(char closing) {
  if (current() != closing) log_operand_error();
  ++script.ScriptPos;
}

// Two string operands; the first when `take_first`, else the second.
std::string choose_between_two(bool take_first) {
  // Both operands are read whichever is wanted, so that ScriptPos ends after the second one. No
  // comma is read between them.
  std::string first = read_string_operand();
  std::string second = read_string_operand();
  return take_first ? first : second;
}

// Reads `("file") a b`: a when the file log contains the file, else b. The log is asked before a
// and b are read.
std::string read_file_log_conditional() {
  ++script.ScriptPos;
  std::string file = read_string_operand();
  expect_closing(')');
  return choose_between_two(engine_hooks.file_log_contains(file));
}

// The same with `[*label] a b`; the label reaches the log without its star.
std::string read_label_log_conditional() {
  ++script.ScriptPos;
  std::string label = read_label_operand();
  expect_closing(']');
  return choose_between_two(engine_hooks.label_log_contains(label));
}

std::string read_string_variable() {
  ++script.ScriptPos;
  int n = read_int_term();
  skip_blanks();
  const std::string& text = str_var(n);
  if (debug_trace_on)
    debug_log(format_message(sjis("文字列変数$%dへアクセス：値\"%s\"").c_str(), n, text.c_str()));
  return text;
}

// No escapes: every byte up to the closing quote is taken as it is (neither '"' nor a
// newline can be the second byte of a Shift-JIS character).
std::string read_string_literal() {
  // Steps over the opening quote first: for `"ab"` at 10, start is 11, the closing quote is found
  // at 13 and ScriptPos moves on to 14.
  int start = ++script.ScriptPos;
  for (;;) {
    char c = current();
    if (c == '"') break;
    if (c == '\n' || c == '\0')
      report_error(sjis("構文エラー"), sjis("文字列中に改行が有ります。"));
    if (static_cast<size_t>(script.ScriptPos - start) == kMaxLiteralLength) {
      std::string shown = script.ScriptImage.substr(start, kMaxLiteralLength + 1);
      report_error(sjis("構文エラー"),
                   format_message(sjis("文字列が長すぎます。:%s").c_str(), shown.c_str()));
    }
    ++script.ScriptPos;
  }
  std::string text = script.ScriptImage.substr(start, script.ScriptPos - start);
  ++script.ScriptPos;
  skip_blanks();
  return text;
}

// A bare word stands for a string only when an alias has that name; read_word has put its capitals
// in lower case before the lookup.
std::string read_string_alias() {
  std::string name = read_word();
  const StrAlias* alias = find_str_alias(name);
  if (!alias)
    report_error(sjis("構文エラー"), sjis("文字列が来るべきところに文字列がありません。"));
  skip_blanks();
  return alias->text;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void skip_blanks_and_newlines() {
  const char* s = image();
  int p = script.ScriptPos;
  while (s[p] == ' ' || s[p] == '\t' || s[p] == '\n') ++p;
  script.ScriptPos = p;
}

void report_missing_comma() {
  report_error(sjis("構文エラー"), sjis("コンマが必要なところにコンマが有りません。"));
}

// The result points into the image, or into `scratch` when capitals had to be lowered, so it holds
// only while both stay unchanged. It is empty when the next byte cannot start a word, such as a
// digit; only blanks are passed then.
std::string_view read_word_view(std::string& scratch) {
  skip_blanks();
  const char* s = image();
  int start = script.ScriptPos;
  int p = start;
  unsigned char seen = 0;
  if (is_word_start(s[p])) {
    // Gathers the class bits of the whole word, so one test of bit 4 afterwards tells whether a
    // lowered copy is needed.
    for (unsigned char c; (c = word_class(s[p])) & 2; ++p) seen |= c;
    if (static_cast<size_t>(p - start) > kMaxWordLength) {
      std::string shown = script.ScriptImage.substr(start, kMaxWordLength + 1);
      report_error(sjis("命令エラー"),
                   format_message(sjis("長すぎるトークンです:%s").c_str(), shown.c_str()));
    }
  }
  bool has_upper = seen & 4;
  std::string_view word(s + start, p - start);
  script.ScriptPos = p;
  skip_blanks();
  if (!has_upper) return word;
  scratch.assign(word);
  for (char& c : scratch) c = to_lower(c);
  return scratch;
}

std::string read_word() {
  std::string scratch;
  return std::string(read_word_view(scratch));
}

// The first byte after blanks picks the form. The conditionals come back here for their own
// operands, and the guard counts each such level until it returns.
std::string read_string_operand() {
  StringNesting nesting;
  skip_blanks();
  switch (current()) {
    case '(':
      return read_file_log_conditional();
    case '[':
      return read_label_log_conditional();
    case '$':
      return read_string_variable();
    case '"':
      return read_string_literal();
    default:
      return read_string_alias();
  }
}

// Gives the name without its star. A name written directly is lowered by read_word, so `*Start`
// gives `start`, while one taken from a string keeps its case here.
std::string read_label_operand() {
  skip_blanks();
  char c = current();
  if (c == '$' || c == '"') {
    std::string text = read_string_operand();
    if (text.empty() || text[0] != '*')
      report_error(sjis("実行時エラー"), sjis("ラベル名を指定すべきところで文字列が代わりに指定され"
                                              "ましたが、文字列の先頭が*ではありません。"));
    return text.substr(1);
  }
  if (c != '*')
    report_error(sjis("構文エラー"), sjis("ラベル名が来るべきところにラベル名が来ませんでした。"));
  ++script.ScriptPos;
  return read_word();
}

// `hex` points at the first digit, after any #, and ScriptPos is not moved. The first digit is the
// highest: ff8000 gives 255 after two digits and 16744448 after six. A NUL is no digit, so a short
// string ends in the error before its end is passed.
int read_color(const char* hex) {
  int value = 0;
  for (int i = 0; i < 6; ++i) {
    int digit = hex_digit_value(hex[i]);
    if (digit < 0)
      report_error(
          sjis("構文エラー"),
          sjis("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace tavorin
