// The operand forms against the handlers: each statement is run by the real handler and
// read dry in its command's form, and both must agree on whether the operands are
// faulty and on where the statement ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/command_index.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/operand_forms.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"
#include "test_game.h"

namespace tavorin {

namespace {

struct Statement {
  const char* text;  // UTF-8
  bool define;       // run in the define block
};

void PrintTo(const Statement& s, std::ostream* out) { *out << s.text; }

// Valid statements, and faulty ones: a wrong kind, a missing operand, a malformed
// colour or string (the engine reports them), and one operand too many (the engine
// stops before the comma).
const Statement kStatements[] = {
    {"wait 10", false},
    {"wait \"x\"", false},
    {"wait 10,20", false},
    {"rnd2 %0,1,5", false},
    {"rnd2 %0,1", false},
    {"rnd2 $0,1,5", false},
    {"itoa $1,42", false},
    {"itoa %1,42", false},
    {"mid $1,\"abcdef\",1,2", false},
    {"split \"a,b\",\",\",$1,$2", false},
    {"mov %0,5", false},
    {"mov $0,\"x\"", false},
    {"mov %0,\"x\"", false},
    {"mov %0,5 mov %1,6", false},
    {"add $0,\"x\"", false},
    {"add %0,3,4", false},
    {"inc 5", false},
    {"bg #102030,0", false},
    {"bg black,0", false},
    {"bg #10203g,0", false},
    {"lsp 5,\":s/16,16,0;#ffffff字\",10,20", false},
    {"lsp 5,\":s/16,16,0;#ffffff字\",10", false},
    {"bar 1,0,0,10,10,255,0,#ff0000", false},
    {"prnum 1,0,0,10,10,20,#00ff00", false},
    {"prnum 1,0,0,10,10,20", false},
    {"btn 1,0,0,10,10,0,0", false},
    {"btn 1,0,0,10,10,0", false},
    {"setwindow 8,16,20,3,24,24,0,4,20,1,1,#000000,0,0,639,479", false},
    {"locate 1,2", false},
    {"locate 1", false},
    {"selnum %0,\"一\",\"二\"", false},
    {"mesbox \"本文\",\"題\"", false},
    {"monocro #808080", false},
    {"monocro off", false},
    {"getcursorpos %0,%1", false},
    {"getcursorpos %0", false},
    {"isskip %0", false},
    {"chvol 0,50", false},
    {"caption \"題名\"", false},
    {"caption \"題名", false},
    {"textspeed 20", false},
    {"effect 2,10,500", true},
    {"effect 2,1", true},
    {"effect 2,1,500", true},
    {"effect 2,15,500", true},
    {"effect 2,%1,500", true},
    {"windoweffect 1,500", false},
    {"windoweffect 18,500,\"\"", false},
    {"tablegoto 2,*l,*l", false},
    {"numalias x,5", true},
    {"stralias s,\"v\"", true},
    {"selectcolor #ffffff,#808080", true},
    {"selectcolor #ffffff,gray", true},
    {"intlimit 3,0,10", true},
    {"intlimit %3,0,10", true},
};

class OperandForms : public testing::TestWithParam<Statement> {};

int command_index_of(const std::string& name) {
  for (int i = 0; i < kCommandCount; ++i)
    if (name == kCommandIndex[i]) return i;
  return -1;
}

struct Outcome {
  bool error = false;       // a script error of any kind
  bool form_error = false;  // one of the operands' form: a syntax error, a missing comma
  std::string message;      // UTF-8
  int end = 0;
};

struct BothReadings {
  Outcome engine;
  DryReading dry;
  int dry_end = 0;
  int line_end = 0;
  bool dry_error() const {
    using Fault = DryReading::Fault;
    return dry.fault == Fault::TooFew || dry.fault == Fault::WrongKind ||
           dry.fault == Fault::Reader;
  }
};

// Runs the statement (Shift-JIS) with its handler in an engine with every layer, as a
// run starts it, then reads it dry.
BothReadings run_and_read(const std::string& statement, bool define) {
  BothReadings both;
  TestGame game;
  EXPECT_TRUE(game.run_define("dim ?0[2]"));
  load_script_from_text(";\n" + statement + "\n*l\nend\n");
  build_label_table();
  const int start = 2;
  both.line_end = start + static_cast<int>(statement.size());
  catch_script_errors = true;
  script.ScriptPos = start;
  try {
    dispatch_statement(define ? 1 : 0);
  } catch (const CaughtScriptError& e) {
    both.engine.error = true;
    both.engine.form_error = e.title == platform::sjis("構文エラー");
    both.engine.message =
        platform::sjis_to_utf8(e.title + ": " + e.message) + " at " + std::to_string(e.position);
  } catch (const ProgramExit&) {
    both.engine.error = true;  // `end` and the like: where it stopped says nothing
  }
  both.engine.end = script.ScriptPos;
  script.ScriptPos = start;
  int index = command_index_of(read_word());
  EXPECT_GE(index, 0);
  both.dry = read_operands_dry(operand_form(index));
  both.dry_end = script.ScriptPos;
  catch_script_errors = false;
  return both;
}

TEST_P(OperandForms, AgreeWithTheHandler) {
  const Statement& s = GetParam();
  BothReadings both = run_and_read(platform::utf8_to_sjis(s.text), s.define);
  EXPECT_EQ(both.engine.error, both.dry_error()) << both.engine.message;
  if (!both.engine.error) {
    EXPECT_EQ(both.engine.end, both.dry_end);
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, OperandForms, testing::ValuesIn(kStatements));

// A statement of every command, made from its form: the plainest operand of each kind,
// the optional and repeated parts left out (`full` false) or read once (`full` true).
const char* plain_operand(char kind) {
  switch (kind) {
    case 'S':
    case 'B':
      return "\"\"";
    case 'L':
      return "*l";
    case 'V':
    case 'v':
    case 'X':
      return "%1";
    case 'W':
    case 'w':
      return "$1";
    case 'R':
      return "?0[1]";
    case 'M':
      return "%1,1";
    case 'C':
    case 'H':
    case 'G':
      return "#ffffff";
    case 'K':
      return "c";
    case 'O':
      return "pos,0,0,64,48";
    case 'E':
      return "2,10";
    case 'Q':
      return "1,*l,*l";
    case 'D':
    case 'J':
    case 'P':
      return "off";
    case 'I':
      return "\"\",1,1";
    case 'Y':
      return "#ffffff,1,1,1,1";
    default:
      return "1";
  }
}

std::string operands_of(const std::string& form, bool full, int* operands) {
  std::string out;
  for (size_t i = 0; i < form.size(); ++i) {
    char c = form[i];
    if (c == '^') continue;
    if (c == ',') {
      out += ',';
    } else if (c == '[' || c == '{' || c == '<') {
      int depth = 0;
      size_t end = i;
      for (; end < form.size(); ++end) {
        if (std::strchr("[{<", form[end])) ++depth;
        if (std::strchr("]}>", form[end]) && --depth == 0) break;
      }
      if (full) out += operands_of(form.substr(i + 1, end - i - 1), full, operands);
      i = end;
    } else {
      out += plain_operand(c);
      ++*operands;
    }
  }
  return out;
}

struct MadeStatement {
  std::string text;
  int index;
  bool define;
  enum { Plain, Full, Short } shape;
};

void PrintTo(const MadeStatement& s, std::ostream* out) { *out << s.text; }

// Programs and documents outside the game folder are left alone.
bool left_out(const std::string& name) {
  return name == "winexec" || name == "shell" || name == "exec_dll";
}

std::vector<MadeStatement> made_statements() {
  std::vector<MadeStatement> out;
  for (int i = 0; i < kCommandCount; ++i) {
    std::string name = kCommandIndex[i], form = operand_form(i);
    if (form == "!" || left_out(name) || command_index_of(name) != i) continue;
    bool define = is_define_only(i);
    int operands = 0;
    std::string plain = operands_of(form, false, &operands);
    out.push_back({name + " " + plain, i, define, MadeStatement::Plain});
    int all = 0;
    std::string full = operands_of(form, true, &all);
    if (full != plain) out.push_back({name + " " + full, i, define, MadeStatement::Full});
    size_t comma = plain.rfind(',');
    if (operands > 1)
      out.push_back({name + " " + plain.substr(0, comma), i, define, MadeStatement::Short});
  }
  return out;
}

class MadeFromForms : public testing::TestWithParam<MadeStatement> {};

// A statement made from the form reads dry without a fault, and its handler reports no
// error of form and, where it goes on with the next statement, ends where the dry reading
// ends. Without its last operand, the dry reading finds one too few and the handler
// reports an error: the missing comma, or what the plain values make it report before
// it gets there (an empty picture, a one-byte delimiter).
TEST_P(MadeFromForms, ReadAsTheHandlerReadsThem) {
  const MadeStatement& s = GetParam();
  BothReadings both = run_and_read(s.text, s.define);
  using Fault = DryReading::Fault;
  if (s.shape == MadeStatement::Short) {
    EXPECT_EQ(both.dry.fault, Fault::TooFew);
    EXPECT_TRUE(both.engine.error);
    return;
  }
  EXPECT_EQ(both.dry.fault, Fault::None) << both.dry.message;
  EXPECT_FALSE(both.engine.form_error) << both.engine.message;
  bool went_on = !both.engine.error && both.engine.end >= 2 && both.engine.end <= both.line_end;
  if (went_on) {
    EXPECT_EQ(both.engine.end, both.dry_end);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MadeFromForms, testing::ValuesIn(made_statements()));

// The table stands row for row beside the command index, and every form is well made:
// its brackets close and it holds only the kinds the dry reader knows.
TEST(OperandFormTable, CoversEveryCommandWithWellMadeForms) {
  for (int i = 0; i < kCommandCount; ++i) {
    ASSERT_STREQ(operand_form_name(i), kCommandIndex[i]);
    const char* form = operand_form(i);
    if (std::strcmp(form, "!") == 0) continue;
    int depth = 0;
    for (const char* c = form[0] == '^' ? form + 1 : form; *c; ++c) {
      if (std::strchr("[{<", *c)) ++depth;
      if (std::strchr("]}>", *c)) --depth;
      EXPECT_GE(depth, 0) << kCommandIndex[i];
      EXPECT_TRUE(std::strchr("NTSLVvWwXRMCHKBDGJPIYOEQ,[]{}<>", *c))
          << kCommandIndex[i] << ": " << *c;
    }
    EXPECT_EQ(depth, 0) << kCommandIndex[i];
  }
}

}  // namespace

}  // namespace tavorin
