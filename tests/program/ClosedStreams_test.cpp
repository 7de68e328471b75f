// POSIX systems only: the real bank started with a standard stream closed, as `bank <&-` or `bank 2>&-` starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "data/AccountBlock.h"
#include "data/SafeFile.h"
#include "tests/support/BankProcess.h"
#include "tests/support/LockWaiters.h"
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

// With standard error closed, the account file would take its number, and a line told while the file is open would
// land in it, over the accounts. One such line: the program opens account 7, finds none, and waits for our lock to
// write it; meanwhile another program (we) opens 7 in the file, so the program finds it under its lock and tells so.
TEST(ClosedStreamsTest, WhatTheProgramTellsWithStandardErrorClosedNeverLandsInTheAccountFile) {
  const TempFolder folder;
  const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
  const Block ours{5, 1234, 200, true, false};
  const Block theirs{7, 2222, 70, true, false};
  for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{1, 2}}) {
    SCOPED_TRACE(closed.size() == 1 ? "standard error closed" : "standard output and error closed");
    writeBlocks(path, {ours});
    BankProcess::Options options;
    options.closedStreams = closed;
    std::optional<BankProcess> bank;
    {
      SafeFile held = SafeFile::openForReading(path);
      ASSERT_TRUE(held.lockShared()) << held.failure();
      bank.emplace(folder.path(), options);
      bank->send("2\n7\n1111\n70\n4\n");
      bank->closeInput();
      ASSERT_TRUE(waitForLockWaiters(path, 1, std::chrono::seconds(30)));
      const AccountBlock::Bytes block = AccountBlock{theirs.id, theirs.pin, theirs.balance, true, false}.encode();
      std::ofstream(path, std::ios::binary | std::ios::app).write(block.data(), AccountBlock::size);
    }
    const std::optional<BankProcess::Ending> ending = bank->wait(std::chrono::seconds(30));
    ASSERT_TRUE(ending) << "still running 30 seconds after we let go of the file";
    EXPECT_TRUE(ending->exitedWith(0)) << *ending;
    EXPECT_EQ((std::vector<Block>{ours, theirs}), readBlocks(path));
  }
}

}  // namespace
