// POSIX systems only: sessions of the real bank ended by a signal. What the user was doing is saved, and the parent
// sees the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "data/SafeFile.h"
#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The program was killed by signal_ within a second of it, as its parent sees it.
void expectEndedBy(BankProcess& bank_, int signal_) {
  const std::optional<BankProcess::Ending> ending = bank_.wait(seconds(1));
  ASSERT_TRUE(ending) << "still running a second after the signal";
  EXPECT_TRUE(ending->wasSignalled(signal_)) << *ending;
}

TEST(SignalsTest, WithNobodyLoggedInTheFileStaysAsItWas) {
  const TempFolder folder;
  const std::filesystem::path accounts = folder.path() / "Bank_Accounts.bin";
  ASSERT_TRUE(BankProcess::run(folder.path(), "2\n7\n1234\n500\n4\n").ending.exitedWith(0));
  const std::string before = readFileBytes(accounts);
  for (const int signal : kSignals) {
    SCOPED_TRACE(strsignal(signal));
    BankProcess bank(folder.path());
    bank.send("1\n7\n1234\n6\n");  // in and out again: nothing is left to save
    ASSERT_TRUE(bank.waitForOutput(loggedOutLines(7) + "\n===", seconds(5)));
    ASSERT_TRUE(bank.waitForOutput("> ", seconds(5), bank.output().find(loggedOutLines(7))));
    bank.signal(signal);
    expectEndedBy(bank, signal);
    EXPECT_EQ(before, readFileBytes(accounts));
    EXPECT_EQ("", bank.errors());
  }
}

// Logged in with a deposit made, the user is stopped by each signal at each place the program waits for a line.
TEST(SignalsTest, SignalWhileLoggedInLogsOutAndSavesTheSession) {
  struct Place {
    const char* what;
    const char* input;   // typed after the deposit
    const char* prompt;  // what the program shows while it waits there
    std::string tail;    // how its output ends
  };
  const std::string menuPrompt = "6) Logout\n\n> ";
  const Place places[] = {
      {"account menu", "", "", menuPrompt + "\n" + loggedOutLines(7)},
      {"deposit amount", "2\n", "Enter \"deposit\" amount: ", "Enter \"deposit\" amount: \n" + loggedOutLines(7)},
      // The pin asked by a deactivation ends as every other prompt does: the machine hears of no pin.
      {"pin of a deactivation", "4\n", "Enter user pin: ", "6) Logout\n\n> Enter user pin: \n" + loggedOutLines(7)},
  };
  for (const Place& place : places) {
    for (const int signal : kSignals) {
      SCOPED_TRACE(std::string(place.what) + ", " + strsignal(signal));
      const TempFolder folder;
      ASSERT_TRUE(BankProcess::run(folder.path(), "2\n7\n1234\n500\n4\n").ending.exitedWith(0));
      BankProcess bank(folder.path());
      bank.send("1\n7\n1234\n2\n50\n");
      const std::string amount = "Enter \"deposit\" amount: ";
      ASSERT_TRUE(bank.waitForOutput(amount, seconds(5)));
      const std::size_t deposited = bank.output().find(amount) + amount.size();
      ASSERT_TRUE(bank.waitForOutput(menuPrompt, seconds(5), deposited));
      const std::size_t waiting = bank.output().find(menuPrompt, deposited) + menuPrompt.size();
      bank.send(place.input);
      ASSERT_TRUE(bank.waitForOutput(place.prompt, seconds(5), waiting));
      bank.signal(signal);
      expectEndedBy(bank, signal);
      const std::string& output = bank.output();
      ASSERT_GE(output.size(), place.tail.size());
      EXPECT_EQ(place.tail, output.substr(output.size() - place.tail.size()));

      const BankProcess::Run restart = BankProcess::run(folder.path(), "1\n7\n1234\n1\n6\n4\n");
      EXPECT_NE(std::string::npos, restart.output.find("Current account balance: 550\n"));
    }
  }
}

// Another program holds the lock of the account file (we do, as one stopped at Ctrl-Z would) at each place where the
// program takes it: the program says after a second that it waits, and a signal ends it there within a second, as at
// a prompt. Nothing more is shown, a user logged in is logged out, and the file stays as it was.
TEST(SignalsTest, AWaitForAnotherProgramsLockIsToldAndASignalEndsIt) {
  struct Place {
    const char* what;
    const char* before;  // typed while the lock is free
    const char* prompt;  // what the program shows then
    const char* typed;   // the line whose work waits for the lock
    int signal;
    std::string tail;  // what it shows after that line
  };
  const Place places[] = {
      {"the login's read of the account", "1\n", "Enter user id: ", "7\n", SIGINT, ""},
      {"the pin's change, which derives the state", "1\n7\n", "Enter user pin: ", "1234\n", SIGTERM, ""},
      {"the account menu's read of a choice", "1\n7\n1234\n", "6) Logout\n\n\n> ", "1\n", SIGHUP, loggedOutLines(7)},
      {"a deposit's change", "1\n7\n1234\n2\n", "Enter \"deposit\" amount: ", "50\n", SIGINT, loggedOutLines(7)},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(std::string(place.what) + ", " + strsignal(place.signal));
    const TempFolder folder;
    const std::filesystem::path accounts = folder.path() / "Bank_Accounts.bin";
    ASSERT_TRUE(BankProcess::run(folder.path(), "2\n7\n1234\n500\n4\n").ending.exitedWith(0));
    const std::string before = readFileBytes(accounts);
    const std::string waits =
        "bank: waiting for another program that holds the account file " + pathText(accounts) + "\n";
    BankProcess bank(folder.path());
    bank.send(place.before);
    ASSERT_TRUE(bank.waitForOutput(place.prompt, seconds(5)));
    const std::size_t shown = bank.output().size();
    {
      SafeFile held = SafeFile::openForUpdate(accounts);
      ASSERT_TRUE(held.lockExclusive()) << held.failure();
      const auto typed = std::chrono::steady_clock::now();
      bank.send(place.typed);
      EXPECT_TRUE(bank.waitForErrors(waits, seconds(10))) << bank.errors();
      EXPECT_GE(std::chrono::steady_clock::now() - typed, milliseconds(900)) << "told before a second of waiting";
      EXPECT_EQ(shown, bank.output().size()) << bank.output().substr(shown);
      bank.signal(place.signal);
      expectEndedBy(bank, place.signal);
    }
    EXPECT_EQ(place.tail, bank.output().substr(shown));
    EXPECT_EQ(waits, bank.errors());
    EXPECT_EQ(before, readFileBytes(accounts));
  }
}

// A long session in Configuration #2 typed line by line, stopped at a random moment. Configuration #2 prints every
// deposit's new balance before applying it, so the output tells what each account holds in memory at the signal,
// and the file must hold exactly that: each session ends with a logout, its own or the signal's.
TEST(SignalsTest, SignalAtAnyMomentLeavesEveryAccountAsLastShown) {
  const int ids[] = {11, 12, 13};
  std::vector<std::string> lines = {"3\n2\nb\n"};
  for (const int id : ids) lines.push_back("2\n" + std::to_string(id) + "\n" + std::to_string(id) + "\n100\n");
  for (int round = 0; round < 12; ++round) {
    for (const int id : ids) {
      const std::string account = std::to_string(id);
      lines.push_back("1\n" + account + "\n" + account + "\n");
      lines.push_back("2\n" + std::to_string(round + id) + "\n");
      lines.push_back("2\n7\n");
      lines.push_back("6\n");
    }
  }
  const std::regex opened(R"(User account was opened \(id: (\d+), balance: (\d+)\))");
  const std::regex deposit(R"(id: (\d+), min balance: 100, deposit: \d+, new balance: (\d+))");
  std::mt19937 random(20261215);
  for (int run = 0; run < 30; ++run) {
    const int signal = kSignals[run % 3];
    const milliseconds delay(std::uniform_int_distribution<int>(0, 200)(random));
    SCOPED_TRACE("run " + std::to_string(run) + ": " + strsignal(signal) + " after " + std::to_string(delay.count()) +
                 " ms");
    const TempFolder folder;
    BankProcess bank(folder.path());
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : lines) {
      if (std::chrono::steady_clock::now() - start >= delay) break;
      bank.send(line);
      std::this_thread::sleep_for(milliseconds(1));
    }
    std::this_thread::sleep_until(start + delay);
    bank.signal(signal);
    expectEndedBy(bank, signal);

    std::map<int, int> shown;  // id to the balance the output last showed for it
    const std::string& output = bank.output();
    for (const std::regex* pattern : {&opened, &deposit}) {
      for (std::sregex_iterator match(output.begin(), output.end(), *pattern), end; match != end; ++match) {
        shown[std::stoi((*match)[1])] = std::stoi((*match)[2]);
      }
    }
    std::map<int, int> saved;
    for (const Block& block : readBlocks(folder.path() / "Bank_Accounts.bin")) {
      EXPECT_TRUE(saved.emplace(block.id, block.balance).second) << "an id stored twice";
    }
    EXPECT_EQ(shown, saved);
  }
}

}  // namespace
