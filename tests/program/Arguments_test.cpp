// What the real bank makes of its command line: --help and --version answer and end, --trace writes the machine's
// events to standard error, and nothing else means anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

TEST(ArgumentsTest, OnlyTraceWritesToStandardErrorAndStandardOutputNeverChanges) {
  // Opens account 7 with pin 1234 and balance 500, logs in, logs out and ends the program.
  const std::string session = "2\n7\n1234\n500\n1\n7\n1234\n6\n4\n";
  // One line for each of the four events the session sends to the machine; ending the program adds
  // none.
  const std::string trace =
      "open_account(): IDLE -> IDLE\ncorrect_login(): IDLE -> CHECKPIN\n"
      "correct_pin(isAboveMinBalance=true, isActive=true): CHECKPIN -> READY\nlogout(): READY -> IDLE\n";
  const TempFolder plainFolder;
  const BankProcess::Run plain = BankProcess::run(plainFolder.path(), session);
  // The later comparisons rest on this run without arguments, so a failure here ends the test.
  ASSERT_TRUE(plain.ending.exitedWith(0)) << plain.ending;
  EXPECT_EQ("", plain.errors);
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  // The option counts only as a whole word, at any position: extra words around it do no harm,
  // while --tracing and -t switch nothing on.
  const Case cases[] = {
      {{"--trace"}, trace},
      {{"extra", "--trace", "words"}, trace},
      {{"--tracing", "-t", "trace"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // A new folder for each run, so that account 7 does not exist yet when the session opens it.
    const TempFolder folder;
    BankProcess::Options options;
    options.arguments = c.arguments;
    const BankProcess::Run run = BankProcess::run(folder.path(), session, options);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(plain.output, run.output);
    EXPECT_EQ(c.errors, run.errors);
  }
}

TEST(ArgumentsTest, HelpAndVersionAnswerAndEndWithoutASessionOrTheAccountFile) {
  const std::string help = "bank: a bank account machine at the console.";
  const std::string version = std::string("bank ") + BANK_VERSION;
  struct Case {
    std::vector<std::string> arguments;
    std::string firstLine;
  };
  // The first of --help and --version decides the answer, whatever stands before it; --trace
  // beside them writes nothing.
  const Case cases[] = {
      {{"--help"}, help},
      {{"--version"}, version},
      {{"--trace", "--help", "--version"}, help},
      {{"extra", "--version", "--help"}, version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const TempFolder folder;
    BankProcess::Options options;
    options.arguments = c.arguments;
    // This input would open account 7 and so write the account file if a session started; the
    // folder that stays empty shows that none did.
    const BankProcess::Run run = BankProcess::run(folder.path(), "2\n7\n1234\n500\n4\n", options);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(c.firstLine, run.output.substr(0, run.output.find('\n')));
    EXPECT_EQ("", run.errors);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The help must name the folder in force for this very run, not just the rule for finding it.
    if (c.firstLine == help) {
      for (const std::string& told : {std::string("--trace"), "here that is " + pathText(folder.path()),
                                      std::string("BANK_DIR"), std::string("Ctrl-C")}) {
        EXPECT_NE(std::string::npos, run.output.find(told)) << told;
      }
    }
  }
}
