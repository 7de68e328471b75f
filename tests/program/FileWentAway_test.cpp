// The real bank, logged in, whose account file someone else empties, cuts short, removes or replaces: its next read
// tells it once, naming the file, and the session goes on as it would have.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

// Logs in to 5, asks for the balance (a read) once the file has been spoiled and then deposits (a read and a write),
// logs out and ends.
BankProcess::Run spoiledInSession(const std::filesystem::path& folder_,
                                  const std::function<void(const std::filesystem::path&)>& spoil_) {
  const std::filesystem::path path = folder_ / "Bank_Accounts.bin";
  writeBlocks(path, {{5, 1234, 200, true, false}, {6, 4321, 600, true, false}});
  BankProcess bank(folder_);
  bank.send("1\n5\n1234\n");
  EXPECT_TRUE(bank.waitForOutput(accountMenu(true), std::chrono::seconds(30))) << bank.output();
  spoil_(path);
  bank.send("1\n2\n50\n6\n4\n");
  bank.closeInput();
  const std::optional<BankProcess::Ending> ending = bank.wait(std::chrono::seconds(30));
  EXPECT_TRUE(ending && ending->exitedWith(0)) << (ending ? ending->text() : "still running");
  return {ending.value_or(BankProcess::Ending(-1)), bank.output(), bank.errors()};
}

TEST(FileWentAwayTest, AFileTakenAwayDuringASessionIsToldOnceAndTheSessionGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    const char* told;  // none: nothing is told
  };
  const Case cases[] = {
      {"left alone", [](const std::filesystem::path&) {}, nullptr},
      {"emptied", [](const std::filesystem::path& path_) { std::filesystem::resize_file(path_, 0); }, "emptied"},
      {"cut short", [](const std::filesystem::path& path_) { std::filesystem::resize_file(path_, 8); }, "cut short"},
      {"removed", [](const std::filesystem::path& path_) { std::filesystem::remove(path_); }, "removed or replaced"},
      {"replaced by a file that holds account 5 as it was",
       [](const std::filesystem::path& path_) {
         const std::filesystem::path next = path_.parent_path() / "next.bin";
         writeBlocks(next, {{5, 1234, 200, true, false}});
         std::filesystem::rename(next, path_);
       },
       "removed or replaced"},
  };
  std::string unspoiled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const BankProcess::Run run = spoiledInSession(folder.path(), c.spoil);
    if (c.told == nullptr) unspoiled = run.output;
    EXPECT_EQ(unspoiled, run.output);
    EXPECT_EQ(c.told == nullptr ? ""
                                : "bank: " + pathText(folder.path() / "Bank_Accounts.bin") + " was " + c.told +
                                      " since this session last used it\n",
              run.errors);
  }
}

}  // namespace
