// Sessions of the real bank ended by a signal: what the user was doing is saved, and the parent sees the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::string fileBytes(const std::filesystem::path& path_) {
  std::ifstream file(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(SignalsTest, WithNobodyLoggedInTheFileStaysAsItWas) {
  const TempFolder folder;
  const std::filesystem::path accounts = folder.path() / "Bank_Accounts.bin";
  ASSERT_EQ(0, WEXITSTATUS(BankProcess::run(folder.path(), "2\n7\n1234\n500\n4\n").status));
  const std::string before = fileBytes(accounts);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    BankProcess bank(folder.path());
    bank.send("1\n7\n1234\n6\n");  // in and out again: nothing is left to save
    ASSERT_TRUE(bank.waitForOutput("logged out", seconds(5)));
    ASSERT_TRUE(bank.waitForOutput("> ", seconds(5), bank.output().find("logged out")));
    bank.signal(signal);
    const std::optional<int> status = bank.wait(seconds(1));
    ASSERT_TRUE(status) << "still running a second after the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "status " << *status;
    EXPECT_EQ(before, fileBytes(accounts));
  }
}

}  // namespace
