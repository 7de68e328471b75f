// POSIX systems only: the real bank started with a standard stream closed, as `bank <&-` or `bank 2>&-` starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "data/SafeFile.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

// A closed input reads as an empty one: the program ends at once, as at the end of its input, and tells nothing.
// Meanwhile its own pipe for signals must not take descriptor 0, or the program would wait on that pipe for ever.
TEST(ClosedStreamsTest, AClosedStandardInputEndsTheProgramAtOnceAsAnEmptyOneDoes) {
  const TempFolder emptyFolder;
  const BankProcess::Run empty = BankProcess::run(emptyFolder.path(), "");
  ASSERT_TRUE(empty.ending.exitedWith(0)) << empty.ending;
  const TempFolder folder;
  BankProcess::Options options;
  options.closedStreams = {0};
  BankProcess bank(folder.path(), options);
  const std::optional<BankProcess::Ending> ending = bank.wait(std::chrono::seconds(5));
  ASSERT_TRUE(ending) << "still running 5 seconds after its start, having printed:\n" << bank.output();
  EXPECT_TRUE(ending->exitedWith(0)) << *ending;
  EXPECT_EQ(empty.output, bank.output());
  EXPECT_EQ("", bank.errors());
}

// With standard error closed, the account file would take its number, and a line told while the file is open for
// writing would land in it, over the accounts. One such line: the program opens account 7 and waits for our lock to
// write it, and after a second of that it says that it waits. We hold the lock well past that second.
TEST(ClosedStreamsTest, WhatTheProgramTellsWithStandardErrorClosedNeverLandsInTheAccountFile) {
  const Block ours{5, 1234, 200, true, false};
  const Block opened{7, 1111, 70, true, false};
  struct Case {
    const char* what;
    std::vector<int> closed;
  };
  const Case cases[] = {{"standard error closed", {2}}, {"standard output and error closed", {1, 2}}};
  std::vector<TempFolder> folders(std::size(cases));
  std::vector<std::optional<BankProcess>> banks(std::size(cases));
  {
    std::vector<SafeFile> held;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
      const std::filesystem::path path = folders[c].path() / "Bank_Accounts.bin";
      writeBlocks(path, {ours});
      held.push_back(SafeFile::openForReading(path));
      ASSERT_TRUE(held.back().lockShared()) << held.back().failure();
      BankProcess::Options options;
      options.closedStreams = cases[c].closed;
      banks[c].emplace(folders[c].path(), options);
      banks[c]->send("2\n7\n1111\n70\n4\n");
      banks[c]->closeInput();
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(cases[c].what);
    const std::optional<BankProcess::Ending> ending = banks[c]->wait(std::chrono::seconds(30));
    ASSERT_TRUE(ending) << "still running 30 seconds after we let go of the file";
    EXPECT_TRUE(ending->exitedWith(0)) << *ending;
    EXPECT_EQ((std::vector<Block>{ours, opened}), readBlocks(folders[c].path() / "Bank_Accounts.bin"));
  }
}

}  // namespace
