// POSIX systems only: the real bank started without a standard input, as `bank <&-` starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"

// It says that it cannot read, and ends as at the end of an empty input. Meanwhile its own pipe for signals must
// not take descriptor 0, or the program would wait on that pipe for ever.
TEST(StandardInputTest, AClosedStandardInputEndsTheProgramAtOnceAsAnEmptyOneDoes) {
  const TempFolder emptyFolder;
  const BankProcess::Run empty = BankProcess::run(emptyFolder.path(), "");
  ASSERT_TRUE(empty.ending.exitedWith(0)) << empty.ending;
  const TempFolder folder;
  BankProcess::Options options;
  options.inputClosed = true;
  BankProcess bank(folder.path(), options);
  const std::optional<BankProcess::Ending> ending = bank.wait(std::chrono::seconds(5));
  ASSERT_TRUE(ending) << "still running 5 seconds after its start, having printed:\n" << bank.output();
  EXPECT_TRUE(ending->exitedWith(0)) << *ending;
  EXPECT_EQ(empty.output, bank.output());
  EXPECT_EQ("bank: cannot read standard input: Bad file descriptor\n", bank.errors());
}
