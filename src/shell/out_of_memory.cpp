// Running out of memory: the frame that turns std::bad_alloc, wherever it is thrown, into
// a script error report with the usual shutdown, and the reserve that leaves the report
// room to run.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "engine/errors.h"
#include "platform/text_encoding.h"
#include "shell/lifecycle.h"

namespace tavorin {

namespace {

constexpr size_t kReserveBytes = 4 << 20;
constexpr int kScriptErrorStatus = 1;

// Made while memory is still there: the report itself needs a little, so the reserve is
// given back before it runs, and its texts are ready.
struct OutOfMemoryReport {
  std::unique_ptr<char[]> reserve;
  std::string title, message;
};
OutOfMemoryReport out_of_memory;

void keep_reserve() {
  if (out_of_memory.reserve) return;
  out_of_memory.reserve.reset(new char[kReserveBytes]);
  out_of_memory.title = platform::sjis("エラー");
  out_of_memory.message = platform::sjis("メモリが足りません。");
}

}  // namespace

int run_to_exit(const std::function<int()>& body) {
  try {
    keep_reserve();
    return body();
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::bad_alloc&) {
  }
  out_of_memory.reserve.reset();
  std::fputs("tavorin: out of memory\n", stderr);
  try {
    report_error(out_of_memory.title, out_of_memory.message);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::bad_alloc&) {
    return kScriptErrorStatus;  // not even the report could run
  }
}

}  // namespace tavorin
