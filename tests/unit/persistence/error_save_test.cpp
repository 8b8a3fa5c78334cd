// The save a script error makes (errorsave) holds the snapshot of the statement that
// failed, also inside a loop of quiet statements that the interpreter runs without a
// look at anything else: the speed paths save what the plain paths, which take every
// snapshot whole, save.
#include <gtest/gtest.h>

#include <string>

#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/speed_paths.h"
#include "engine_in_process.h"
#include "persistence/save_reading.h"

namespace tavorin {

namespace {

class ErrorSaveTest : public EngineInProcessTest {
 protected:
  // Runs the game from *start with errorsave on; the bytes of slot 999.
  std::string run_to_the_error(bool plain) {
    plain_paths = plain;
    start(
        "*define\ngame\n*start\nmov %5,7\nfor %0=1 to 5\nadd %1,%0\nmov %2,10/(3-%0)\nnext\n"
        "end\n");
    reset_interpreter();
    reset_call_stack();
    script.errorsave_on = true;
    int status = run_to_exit([] {
      jump_to_label("start");
      run_script(0);
      return 0;
    });
    plain_paths = false;
    EXPECT_EQ(status, 1);
    return read_file(folder() / "save999.dat");
  }
};

TEST_F(ErrorSaveTest, TheSnapshotIsThatOfTheFailingStatement) {
  std::string speed = run_to_the_error(false);
  std::string plain = run_to_the_error(true);
  ASSERT_FALSE(speed.empty());
  EXPECT_TRUE(speed == plain) << "the saves of the two paths differ";
  // The third pass of the loop, before its division: %0 is 3 and %1 holds 1 + 2 + 3.
  SaveReading saved = read_save_bytes(speed, 200, {}, script.ScriptLength);
  EXPECT_EQ(saved.state.num_vars[0], 3);
  EXPECT_EQ(saved.state.num_vars[1], 6);
  EXPECT_EQ(saved.state.num_vars[5], 7);
  EXPECT_EQ(saved.state.line, 6);
}

}  // namespace

}  // namespace tavorin
