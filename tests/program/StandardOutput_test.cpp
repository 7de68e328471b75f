// POSIX systems only: the real bank with a standard output that cannot take what it writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"
#include "tests/support/Text.h"

namespace {

const std::string kNoSpace = "bank: cannot write standard output: No space left on device\n";

}  // namespace

// A full device refuses every write. That is told once, whatever the session writes after it; the session still does
// all that its input asks, and the account file holds it; the run ends with status 1. The help and the version too.
TEST(StandardOutputTest, AnOutputThatRefusesWritesIsToldOnceAndTheSessionGoesOn) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<Block> blocks;  // what the account file holds after it
  };
  const Case cases[] = {
      {{}, {{7, 1234, 550, true, false}}},
      {{"--trace"}, {{7, 1234, 550, true, false}}},
      {{"--help"}, {}},
      {{"--version"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    BankProcess::Options options;
    options.arguments = c.arguments;
    options.outputFile = "/dev/full";
    const BankProcess::Run run = BankProcess::run(folder.path(), "2\n7\n1234\n500\n1\n7\n1234\n2\n50\n6\n4\n", options);
    EXPECT_TRUE(run.ending.exitedWith(1)) << run.ending;
    const std::string errors = c.arguments == std::vector<std::string>{"--trace"}
                                   ? run.errors.substr(0, run.errors.find('\n') + 1)
                                   : run.errors;
    EXPECT_EQ(kNoSpace, errors);
    EXPECT_EQ(1u, timesIn(run.errors, kNoSpace)) << run.errors;
    EXPECT_EQ(c.blocks, readBlocks(folder.path() / "Bank_Accounts.bin"));
  }
}

// A pipe that nobody reads any more ends the program by SIGPIPE, as it ends every program that writes into one.
TEST(StandardOutputTest, AClosedPipeEndsTheProgramBySigpipe) {
  const TempFolder folder;
  BankProcess::Options options;
  options.outputUnread = true;
  const BankProcess::Run run = BankProcess::run(folder.path(), "4\n", options);
  EXPECT_TRUE(run.ending.wasSignalled(SIGPIPE)) << run.ending;
  EXPECT_EQ("", run.errors);
}

// With standard error in the pipe of the output (bank --trace 2>&1), each trace line follows the text of its event, as
// the machine printed it: a change holds what it tells on standard error with its output until the account is saved.
TEST(StandardOutputTest, WithBothStreamsInOnePipeEachTraceLineFollowsTheTextOfItsEvent) {
  const TempFolder folder;
  BankProcess::Options options;
  options.arguments = {"--trace"};
  options.errorsWithOutput = true;
  const BankProcess::Run run =
      BankProcess::run(folder.path(), "2\n7\n1234\n500\n1\n7\n1234\n2\n50\n3\n900\n6\n4\n", options);
  ASSERT_TRUE(run.ending.exitedWith(0)) << run.ending;
  for (const char* trace : {"correct_pin(isAboveMinBalance=true, isActive=true): CHECKPIN -> READY\n",
                            "deposit(isLessThanMinBalance=false): READY -> READY\n",
                            "withdraw(isLessThanMinBalance=true): READY -> OVERDRAWN\n"}) {
    EXPECT_NE(std::string::npos, run.output.find(std::string("6) Logout\n\n") + trace)) << trace << "in:\n"
                                                                                        << run.output;
  }
}
