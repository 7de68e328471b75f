// What the real bank makes of its command line: --trace alone means anything, and nothing changes what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

TEST(ArgumentsTest, OnlyTraceWritesToStandardErrorAndStandardOutputNeverChanges) {
  const std::string session = "2\n7\n1234\n500\n1\n7\n1234\n6\n4\n";
  const std::string trace =
      "open_account(): IDLE -> IDLE\ncorrect_login(): IDLE -> CHECKPIN\n"
      "correct_pin(isAboveMinBalance=true, isActive=true): CHECKPIN -> READY\nlogout(): READY -> IDLE\n";
  const TempFolder plainFolder;
  const BankProcess::Run plain = BankProcess::run(plainFolder.path(), session);
  ASSERT_EQ(0, plain.status);
  EXPECT_EQ("", plain.errors);
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Case cases[] = {
      {{"--trace"}, trace},
      {{"extra", "--trace", "words"}, trace},
      {{"--tracing", "-t", "trace"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    BankProcess::Options options;
    options.arguments = c.arguments;
    const BankProcess::Run run = BankProcess::run(folder.path(), session, options);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(plain.output, run.output);
    EXPECT_EQ(c.errors, run.errors);
  }
}
