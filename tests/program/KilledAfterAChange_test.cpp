// The real bank killed outright (SIGKILL, or TerminateProcess: nothing of it runs any more) the moment it shows the
// menu after a change: the change is in the account file, since every change is written and synced before what follows
// it is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

// Each case starts a new bank on a one-block file, logs in, types one change, waits for the menu
// to return and kills the process. The input stays open and no logout is typed, so neither can be
// what saved the change.
TEST(KilledAfterAChangeTest, TheFileHoldsEachChangeShownBeforeTheKill) {
  const std::string toConfiguration2 = "3\n2\nb\n";
  struct Case {
    const char* what;
    bool configuration2;
    // The two flags that end a block are active, then overdrawn.
    Block before;
    std::string change;  // typed at the account menu
    Block after;
  };
  // The overdraft rows differ by configuration: in #1, 200 - 250 = -50, and a penalty of 25 leaves
  // -75; in #2, 200 - 150 = 50 is under the minimum of 100, and a penalty of 5 leaves 45. A
  // deposit that lands exactly on the minimum (0 or 100) clears the overdrawn flag.
  const Case cases[] = {
      {"#1 deposit", false, {5, 1234, 200, true, false}, "2\n40\n", {5, 1234, 240, true, false}},
      {"#1 withdrawal", false, {5, 1234, 200, true, false}, "3\n50\n", {5, 1234, 150, true, false}},
      {"#1 withdrawal below the minimum, with the penalty",
       false,
       {5, 1234, 200, true, false},
       "3\n250\n",
       {5, 1234, -75, true, true}},
      {"#1 deposit back to the minimum", false, {5, 1234, -75, true, true}, "2\n75\n", {5, 1234, 0, true, false}},
      {"#1 deactivation", false, {5, 1234, 200, true, false}, "4\n1234\n", {5, 1234, 200, false, false}},
      {"#1 activation", false, {5, 1234, 200, false, false}, "4\n1234\n", {5, 1234, 200, true, false}},
      {"#2 deposit", true, {5, 1234, 200, true, false}, "2\n40\n", {5, 1234, 240, true, false}},
      {"#2 withdrawal", true, {5, 1234, 200, true, false}, "3\n50\n", {5, 1234, 150, true, false}},
      {"#2 withdrawal below the minimum, with the penalty",
       true,
       {5, 1234, 200, true, false},
       "3\n150\n",
       {5, 1234, 45, true, true}},
      {"#2 deposit back to the minimum", true, {5, 1234, 45, true, true}, "2\n55\n", {5, 1234, 100, true, false}},
      {"#2 deactivation", true, {5, 1234, 200, true, false}, "4\n1234\n", {5, 1234, 200, false, false}},
      {"#2 activation", true, {5, 1234, 200, false, false}, "4\n1234\n", {5, 1234, 200, true, false}},
  };
  const std::string menuEnd = "6) Logout\n\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    writeBlocks(folder.path() / "Bank_Accounts.bin", {c.before});
    BankProcess bank(folder.path());
    bank.send((c.configuration2 ? toConfiguration2 : "") + "1\n5\n1234\n");
    ASSERT_TRUE(bank.waitForOutput(menuEnd, std::chrono::seconds(30))) << bank.output();
    // The login has already printed this menu once, so the next wait must search only past this
    // point; otherwise it would match at once and the kill could come before the change.
    const std::size_t from = bank.output().size();
    bank.send(c.change);
    ASSERT_TRUE(bank.waitForOutput(menuEnd, std::chrono::seconds(30), from)) << bank.output();
    bank.kill();
    const std::optional<BankProcess::Ending> ending = bank.wait(std::chrono::seconds(30));
    ASSERT_TRUE(ending && ending->wasKilled()) << (ending ? ending->text() : "still running");
    // Comparing the whole file also catches a change appended as a second block instead of written
    // in place.
    EXPECT_EQ(std::vector<Block>{c.after}, readBlocks(folder.path() / "Bank_Accounts.bin"));
  }
}

}  // namespace
