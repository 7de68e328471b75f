#ifndef BANK_TESTS_PROGRAM_FILE_FAILURES_H
#define BANK_TESTS_PROGRAM_FILE_FAILURES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

// A real bank whose account file cannot be used tells it on standard error, one line naming the file and the
// reason, while standard output and the exit status stay what they are on a good file.
class FileFailuresTest : public testing::Test {
 protected:
  // Opens account 7 (a read, then a write), logs in twice as 9, which no file holds (two reads), logs in to 7
  // (from memory), deposits (a write at once), logs out (the failed write once more) and ends.
  static constexpr const char* kSession = "2\n7\n1234\n500\n1\n9\n1\n9\n1\n7\n1234\n2\n100\n6\n4\n";

  FileFailuresTest() : _goodOutput(BankProcess::run(TempFolder().path(), kSession).output) {}

  // The session with its account file in folder_: a failed read is told once, a failed write at each of the three.
  void expectTold(const std::filesystem::path& folder_, const BankProcess::Options& options_,
                  const std::string& readReason_, const std::string& saveReason_) const {
    const BankProcess::Run run = BankProcess::run(folder_, kSession, options_);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(_goodOutput, run.output);
    const std::string path = pathText(folder_ / "Bank_Accounts.bin");
    const std::string save = "bank: cannot save account 7 to " + path + ": " + saveReason_ + "\n";
    EXPECT_EQ((readReason_.empty() ? "" : "bank: cannot read accounts from " + path + ": " + readReason_ + "\n") +
                  save + save + save,
              run.errors);
  }

  const std::string _goodOutput;
};

#endif  // BANK_TESTS_PROGRAM_FILE_FAILURES_H
