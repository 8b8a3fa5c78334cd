// The operand forms against the handlers: each statement is run by the real handler and
// read dry in its command's form, and both must agree on whether the operands are
// faulty and on where the statement ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
  bool error = false;
  std::string message;  // UTF-8
  int end = 0;
};

TEST_P(OperandForms, AgreeWithTheHandler) {
  const Statement& s = GetParam();
  TestGame game;
  ASSERT_TRUE(game.run_define(""));  // an engine with every layer, as a run starts it
  const std::string statement = platform::utf8_to_sjis(s.text);
  load_script_from_text(";\n" + statement + "\n");
  const int start = 2;
  catch_script_errors = true;

  Outcome engine;
  script.ScriptPos = start;
  try {
    dispatch_statement(s.define ? 1 : 0);
  } catch (const CaughtScriptError& e) {
    engine.error = true;
    engine.message =
        platform::sjis_to_utf8(e.title + ": " + e.message) + " at " + std::to_string(e.position);
  }
  engine.end = script.ScriptPos;

  script.ScriptPos = start;
  int index = command_index_of(read_word());
  ASSERT_GE(index, 0);
  DryReading dry = read_operands_dry(operand_form(index));
  catch_script_errors = false;
  using Fault = DryReading::Fault;
  bool dry_error =
      dry.fault == Fault::TooFew || dry.fault == Fault::WrongKind || dry.fault == Fault::Reader;
  EXPECT_EQ(engine.error, dry_error) << engine.message;
  if (!engine.error) {
    EXPECT_EQ(engine.end, script.ScriptPos);
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, OperandForms, testing::ValuesIn(kStatements));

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
      EXPECT_TRUE(std::strchr("NTSLVvWwXRMCHKBDGJA,[]{}<>", *c)) << kCommandIndex[i] << ": " << *c;
    }
    EXPECT_EQ(depth, 0) << kCommandIndex[i];
  }
}

}  // namespace

}  // namespace tavorin
