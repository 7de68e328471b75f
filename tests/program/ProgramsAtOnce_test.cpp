// Several real banks on one account, each brought to the amount of a deposit or a withdrawal and then given it at the
// same moment: whatever order their changes meet in, the account ends as some serial order of them would leave it,
// and each program was paid, or refused, as it would have been in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

struct Choice {
  bool deposit;
  int amount;
};

// What all the choices came to: the account, and which of the withdrawals were refused.
struct Outcome {
  int balance;
  bool overdrawn;
  std::vector<bool> refused;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome_, std::ostream* out_) {
  *out_ << "{balance " << outcome_.balance << (outcome_.overdrawn ? ", overdrawn" : "") << ", refused";
  for (const bool refused : outcome_.refused) *out_ << (refused ? " yes" : " no");
  *out_ << "}";
}

// Configuration #1 (minimum 0, penalty 25), one choice after another in order_, from balance_ on an account that is
// active and not overdrawn: an overdrawn account pays nothing out, and a deposit that reaches the minimum ends the
// overdraft.
Outcome serially(int balance_, const std::vector<Choice>& choices_, const std::vector<std::size_t>& order_) {
  Outcome outcome{balance_, false, std::vector<bool>(choices_.size(), false)};
  for (const std::size_t program : order_) {
    const Choice& choice = choices_[program];
    if (choice.deposit) {
      outcome.balance += choice.amount;
      if (outcome.balance >= 0) outcome.overdrawn = false;
    } else if (outcome.overdrawn) {
      outcome.refused[program] = true;
    } else {
      outcome.balance -= choice.amount;
      if (outcome.balance < 0) {
        outcome.overdrawn = true;
        outcome.balance -= 25;
      }
    }
  }
  return outcome;
}

// Every outcome that some serial order of the choices gives.
std::vector<Outcome> serialOutcomes(int balance_, const std::vector<Choice>& choices_) {
  std::vector<std::size_t> order(choices_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<Outcome> outcomes;
  do {
    const Outcome outcome = serially(balance_, choices_, order);
    if (std::find(outcomes.begin(), outcomes.end(), outcome) == outcomes.end()) outcomes.push_back(outcome);
  } while (std::next_permutation(order.begin(), order.end()));
  return outcomes;
}

// The rounds: in the first half every program withdraws the whole balance, as a crowd at one account would; in the
// second, programs deposit or withdraw amounts of their own, so that orders differ in more than who is paid.
std::vector<Choice> choicesOfRound(int round_, std::size_t programs_, std::mt19937& random_) {
  std::vector<Choice> choices;
  for (std::size_t program = 0; program < programs_; ++program) {
    if (round_ < 5) {
      choices.push_back({false, 1000});
    } else {
      const bool deposit = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
      const int amount = 50 * std::uniform_int_distribution<int>(1, deposit ? 10 : 24)(random_);
      choices.push_back({deposit, amount});
    }
  }
  return choices;
}

TEST(ProgramsAtOnceTest, ChangesMadeAtOnceEndAsSomeSerialOrderOfThemWould) {
  constexpr std::size_t kPrograms = 6;
  constexpr int kRounds = 10;
  constexpr int kBalance = 1000;
  const std::string refusal = "The \"withdraw\" operation could not be performed.";
  std::mt19937 random(20260301);
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<Choice> choices = choicesOfRound(round, kPrograms, random);
    std::string story = "round " + std::to_string(round) + ":";
    for (const Choice& choice : choices) story += (choice.deposit ? " +" : " -") + std::to_string(choice.amount);
    SCOPED_TRACE(story);
    const TempFolder folder;
    writeBlocks(folder.path() / "Bank_Accounts.bin", {{5, 1234, kBalance, true, false}});
    std::vector<std::unique_ptr<BankProcess>> banks;
    for (const Choice& choice : choices) {
      banks.push_back(std::make_unique<BankProcess>(folder.path()));
      const std::string prompt = choice.deposit ? "Enter \"deposit\" amount: " : "Enter \"withdraw\" amount: ";
      banks.back()->send(std::string("1\n5\n1234\n") + (choice.deposit ? "2\n" : "3\n"));
      ASSERT_TRUE(banks.back()->waitForOutput(prompt, std::chrono::seconds(30))) << banks.back()->output();
    }
    std::vector<std::size_t> typed;
    for (std::size_t program = 0; program < kPrograms; ++program) {
      typed.push_back(banks[program]->output().size());
      banks[program]->send(std::to_string(choices[program].amount) + "\n5\n");
    }

    Outcome seen{0, false, {}};
    for (std::size_t program = 0; program < kPrograms; ++program) {
      BankProcess& bank = *banks[program];
      ASSERT_TRUE(bank.waitForOutput("Current state: ", std::chrono::seconds(30), typed[program])) << bank.output();
      seen.refused.push_back(bank.output().find(refusal, typed[program]) != std::string::npos);
    }
    const std::vector<Block> blocks = readBlocks(folder.path() / "Bank_Accounts.bin");
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(5, blocks[0].id);
    EXPECT_TRUE(blocks[0].active);
    seen.balance = blocks[0].balance;
    seen.overdrawn = blocks[0].overdrawn;
    testing::Test::RecordProperty("round" + std::to_string(round), story + " -> " + testing::PrintToString(seen));
    const std::vector<Outcome> serial = serialOutcomes(kBalance, choices);
    EXPECT_NE(serial.end(), std::find(serial.begin(), serial.end(), seen))
        << "no serial order ends as " << testing::PrintToString(seen) << "; of the " << serial.size()
        << " that do, the first is " << testing::PrintToString(serial.front());
    for (const std::unique_ptr<BankProcess>& bank : banks) {
      bank->send("6\n4\n");
      bank->closeInput();
      const std::optional<BankProcess::Ending> ending = bank->wait(std::chrono::seconds(30));
      ASSERT_TRUE(ending) << "still running";
      EXPECT_TRUE(ending->exitedWith(0)) << *ending;
      EXPECT_EQ(std::string::npos, bank->errors().find("cannot")) << bank->errors();
    }
    EXPECT_EQ(blocks, readBlocks(folder.path() / "Bank_Accounts.bin")) << "a logout wrote what the round had not";
  }
}

}  // namespace
