#include "platform/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AskCase {
  const char* name;
  std::vector<const char*> args;  // after the program name
  bool shortHelp;
  platform::CliAsk want;
};

class CliAskTest : public testing::TestWithParam<AskCase> {};

TEST_P(CliAskTest, FirstAskingArgumentDecides) {
  const AskCase& c = GetParam();
  std::vector<const char*> argv{"prog"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  EXPECT_EQ(platform::cliAsk(int(argv.size()), argv.data(), c.shortHelp), c.want);
}

using platform::CliAsk;
INSTANTIATE_TEST_SUITE_P(
    Cases, CliAskTest,
    testing::Values(
        AskCase{"NoArguments", {}, true, CliAsk::None},
        AskCase{"Help", {"--help"}, false, CliAsk::Help},
        AskCase{"Version", {"--version"}, false, CliAsk::Version},
        AskCase{"ShortHelp", {"-h"}, true, CliAsk::Help},
        // Where -h is free text (a prompt), it is left to the program.
        AskCase{"ShortHelpNotTaken", {"-h"}, false, CliAsk::None},
        AskCase{"HelpAfterOtherArguments", {"NATAL.MAP", "1996", "--help"}, true, CliAsk::Help},
        AskCase{"VersionBeforeHelp", {"--version", "--help"}, true, CliAsk::Version},
        AskCase{"HelpBeforeVersion", {"-h", "--version"}, true, CliAsk::Help},
        // Only whole arguments ask: DOS switches, file names and prompts
        // that merely contain the words are the program's.
        AskCase{"DosHelpSwitch", {"/?"}, true, CliAsk::None},
        AskCase{"ContainsHelp", {"--help.map"}, true, CliAsk::None},
        AskCase{"PrefixOfHelp", {"--hel"}, true, CliAsk::None},
        AskCase{"UpperCase", {"--HELP"}, true, CliAsk::None},
        AskCase{"SingleDashHelp", {"-help"}, true, CliAsk::None},
        AskCase{"ColumnSwitch", {"/h:10"}, true, CliAsk::None}),
    [](const testing::TestParamInfo<AskCase>& c) { return std::string(c.param.name); });

TEST(Cli, VersionIsTheBuildsProjectVersion) {
  EXPECT_STREQ(platform::suiteVersion(), CHARTSUITE_EXPECTED_VERSION);
  EXPECT_EQ(platform::versionText("termgen"),
            std::string("termgen (chartsuite) ") + CHARTSUITE_EXPECTED_VERSION + "\n");
}

TEST(Cli, AnswerIsTheHelpTextOrTheVersionLine) {
  const platform::ProgramHelp p{"keypick", "用法: keypick\n", false};
  EXPECT_EQ(platform::cliAnswer(p, platform::CliAsk::Help), "用法: keypick\n");
  EXPECT_EQ(platform::cliAnswer(p, platform::CliAsk::Version), platform::versionText("keypick"));
  EXPECT_EQ(platform::cliAnswer(p, platform::CliAsk::None), "");
}

}  // namespace
