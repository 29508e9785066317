#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/fake_printer.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// A directory holding a stand-in `lp` that copies its input into a file
// and ends with the given status; PATH points at it while a test runs.
class SpoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.ok());
    path_.emplace("PATH", dir_);
  }
  void makeLp(int status) {
    std::string lp = dir_ + "/lp";
    std::ofstream(lp) << "#!/bin/sh\n/bin/cat > '" << dir_ << "/job'\nexit " << status << "\n";
    ::chmod(lp.c_str(), 0755);
  }
  std::string job() {
    std::ifstream f(dir_ + "/job", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  testing_support::TempDir scratch_{"spool"};
  const std::string& dir_ = scratch_.path();
  std::optional<testing_support::ScopedEnv> path_;  // PATH while the test runs
};

TEST_F(SpoolTest, NoSpoolProgram) {
  platform::SpoolPrinter p;
  EXPECT_FALSE(p.available());
  EXPECT_FALSE(p.print("x"));
  EXPECT_FALSE(p.begin());
}

TEST_F(SpoolTest, WholeJobAndJobInPiecesReachTheSpoolUnchanged) {
  makeLp(0);
  platform::SpoolPrinter p;
  ASSERT_TRUE(p.available());
  std::string bytes("one\n\rtwo\n\r\x1a\0end", 15);
  ASSERT_TRUE(p.print(bytes));
  EXPECT_EQ(job(), bytes);

  ASSERT_TRUE(p.begin());
  std::string want;
  for (int i = 0; i < 2000; ++i) {  // more than a pipe holds at once
    std::string line = "line " + std::to_string(i) + std::string(60, '-') + "\n\r";
    ASSERT_TRUE(p.add(line));
    want += line;
  }
  ASSERT_TRUE(p.end());
  EXPECT_EQ(job(), want);
}

TEST_F(SpoolTest, FailingSpoolFailsTheJob) {
  makeLp(1);
  platform::SpoolPrinter p;
  EXPECT_FALSE(p.print("x\n"));
  ASSERT_TRUE(p.begin());
  p.add("x\n");
  EXPECT_FALSE(p.end());
}

// The destination from $LPDEST, else $PRINTER, as one argument of its own
// (-d for lp, -P for lpr): shell characters in it reach the spool as they are.
TEST_F(SpoolTest, DestinationFromTheEnvironment) {
  struct Case {
    const char* spool;
    const char* lpdest;
    const char* printer;
    const char* args;  // the arguments the spool got, one a line
  };
  const Case cases[] = {
      {"lp", nullptr, nullptr, ""},
      {"lp", "office", nullptr, "-d\noffice\n"},
      {"lp", nullptr, "desk", "-d\ndesk\n"},
      {"lp", "office", "desk", "-d\noffice\n"},
      {"lp", "", "desk", "-d\ndesk\n"},
      {"lp", "a b;touch hacked", nullptr, "-d\na b;touch hacked\n"},
      {"lpr", nullptr, "desk", "-P\ndesk\n"},
  };
  for (const Case& c : cases) {
    ::unlink((dir_ + "/lp").c_str());
    ::unlink((dir_ + "/lpr").c_str());
    const std::string prog = dir_ + "/" + c.spool;
    std::ofstream(prog) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > '" << dir_
                        << "/job'\n/bin/cat >/dev/null\n";
    ::chmod(prog.c_str(), 0755);
    testing_support::ScopedEnv lpdest("LPDEST", c.lpdest ? c.lpdest : "");
    testing_support::ScopedEnv printer("PRINTER", c.printer ? c.printer : "");
    platform::SpoolPrinter p;
    ASSERT_TRUE(p.print("x\n")) << c.spool;
    EXPECT_EQ(job(), c.args) << c.spool << " " << (c.lpdest ? c.lpdest : "-");
  }
  EXPECT_NE(::access((dir_ + "/hacked").c_str(), F_OK), 0);
}

// A printer that takes whole jobs only gets the pieces collected into one.
TEST(Printer, PiecesOfAWholeJobPrinter) {
  testing_support::FakePrinter p;
  ASSERT_TRUE(p.begin());
  p.add("a\n\r");
  p.add("b\n\r");
  ASSERT_TRUE(p.end());
  EXPECT_EQ(p.bytes, "a\n\rb\n\r");
  EXPECT_EQ(p.jobs, 1);
  p.present = false;
  EXPECT_FALSE(p.begin());
}

}  // namespace
