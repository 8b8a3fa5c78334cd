// What every tool of the build does with --help, --version and no arguments.
#include "tool_run.h"

namespace tavorin {

namespace {

// Each row of the table at the bottom makes one test instance, which starts its tool through the
// shell four times: two spellings of a help request, then --version, then no arguments. After each
// run the test looks at the exit status and both output streams, so text printed on the wrong
// stream fails it.
struct Tool {
  const char* name;
  const char* help_after_a_command;  // --help given where a command's words are
};

// GoogleTest prints a parameter with this operator, so a failure shows the tool's name.
std::ostream& operator<<(std::ostream& out, const Tool& tool) { return out << tool.name; }

class ToolCommandLine : public ToolTest, public ::testing::WithParamInterface<Tool> {};

TEST_P(ToolCommandLine, HelpAndVersionGoToStandardOutputAndSucceed) {
  const std::string tool = GetParam().name;
  for (std::string arguments :
       {std::string("--help"), std::string(GetParam().help_after_a_command)}) {
    ToolRun help = run(tool, arguments);
    EXPECT_EQ(help.status, 0) << arguments;
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(help.out.rfind("usage: " + tool, 0), 0u) << arguments << ": " << help.out;
    EXPECT_EQ(help.err, "") << arguments;
  }

  ToolRun version = run(tool, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, tool + " " TAVORIN_VERSION "\n");
  EXPECT_EQ(version.err, "");

  ToolRun bare = run(tool, "");
  EXPECT_EQ(bare.status, 2);
  // A bare call is a usage error: status 2, with the usage text on standard error and nothing on
  // the other stream.
  EXPECT_EQ(bare.out, "");
  EXPECT_NE(bare.err.find("usage: " + tool), std::string::npos) << bare.err;
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolCommandLine,
                         ::testing::Values(Tool{"tavscript", "decode --help tavotxt.dat"},
                                           Tool{"tavarc", "extract arc.tav --help"},
                                           Tool{"tavpicture", "solid a.bmp --help"},
                                           Tool{"tavcheck", "--json --help"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace tavorin
