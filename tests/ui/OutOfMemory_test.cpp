// A whole session in which each allocation, in turn, finds no memory: the session never ends the program, it tells so
// once on standard error, and ends as at the end of input, with the user logged out. The allocations fail through an
// operator new of this program's own (tests/support/AllocationFailure), which is why it is a program of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tests/support/AllocationFailure.h"
#include "tests/support/DialogueText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"
#include "ui/UserInterface.h"

namespace {

// What a stream writes, into room of its own made beforehand: the capture itself asks for no memory on the way.
class FixedCapture : public std::streambuf {
 public:
  explicit FixedCapture(std::ostream& stream_) : _stream(stream_), _previous(stream_.rdbuf(this)) {
    setp(_room.data(), _room.data() + _room.size());
  }
  ~FixedCapture() override { _stream.rdbuf(_previous); }
  FixedCapture(const FixedCapture&) = delete;
  FixedCapture& operator=(const FixedCapture&) = delete;

  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::ostream& _stream;
  std::streambuf* const _previous;
  std::array<char, 1 << 16> _room{};
};

struct Session {
  std::string output;
  std::string errors;
  std::size_t allocations;
  bool failed;             // the planned allocation came
  bool constructionThrew;  // out of the UserInterface's constructor, which main catches
  bool startThrew;         // out of startProgram, which must never let it out
};

// Which allocation failed, for the one thing we cannot catch here: an end by std::terminate.
std::size_t failing = 0;

Session run(const std::string& input_, std::optional<std::size_t> failing_, bool andAfter_) {
  std::istringstream input(input_);
  std::streambuf* const previousInput = std::cin.rdbuf(input.rdbuf());
  Session session;
  {
    const FixedCapture output(std::cout);
    const FixedCapture errors(std::cerr);
    session.constructionThrew = false;
    session.startThrew = false;
    AllocationFailure::plan(failing_, andAfter_);
    bool constructed = false;
    try {
      UserInterface userInterface;
      constructed = true;
      userInterface.startProgram();
    } catch (const std::bad_alloc&) {
      (constructed ? session.startThrew : session.constructionThrew) = true;
    }
    session.failed = AllocationFailure::failed();
    session.allocations = AllocationFailure::count();
    AllocationFailure::plan(std::nullopt);
    session.output = output.text();
    session.errors = errors.text();
  }
  std::cin.rdbuf(previousInput);
  std::cin.clear();
  return session;
}

TEST(OutOfMemoryTest, WhereverMemoryRunsOutTheSessionEndsAsAtTheEndOfInputAndTellsIt) {
  const TempFolder folder(TempFolder::inMemory());
  const ScopedEnvironment environment({{"BANK_DIR", folder.path().string()}, {"TMPDIR", folder.path().string()}});
  const std::filesystem::path file = folder.path() / "Bank_Accounts.bin";
  // Opens account 5, logs in to it, deposits, asks for the balance; the input ends while the user is logged in.
  const std::string input = "2\n5\n1234\n500\n1\n5\n1234\n2\n100\n1\n";
  const std::string told = "bank: out of memory: the session ends here, and every change shown is saved\n";
  const std::string logout = loggedOutLines(5);
  const Session good = run(input, std::nullopt, false);
  ASSERT_EQ("", good.errors);
  ASSERT_TRUE(good.output.ends_with(logout)) << good.output;
  std::set_terminate([] {
    std::fprintf(stderr, "allocation %zu of the session failed where nothing may throw\n", failing);
    std::abort();
  });
  for (const bool andAfter : {false, true}) {
    SCOPED_TRACE(andAfter ? "and every allocation after it" : "that allocation alone");
    for (failing = 0; failing < good.allocations; ++failing) {
      SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(good.allocations));
      std::filesystem::remove(file);
      const Session session = run(input, failing, andAfter);
      ASSERT_TRUE(session.failed);
      EXPECT_FALSE(session.startThrew) << "startProgram let a std::bad_alloc out";
      if (session.constructionThrew) continue;
      // A part that can do with less memory, and tells so, goes on: then the session goes as the good one did, unless
      // no memory comes back and the session runs out later.
      const std::size_t toldAt = session.errors.find(told);
      if (toldAt == std::string::npos) {
        EXPECT_NE("", session.errors) << "memory ran out and nothing said so";
        EXPECT_EQ(good.output, session.output);
      } else {
        EXPECT_EQ(session.errors.size(), toldAt + told.size()) << session.errors;
        EXPECT_TRUE(andAfter || toldAt == 0) << session.errors;
      }
      // Once logged in, the user is logged out, unless memory ran out in that very logout, the last thing the good
      // session did, or no memory comes back for it.
      const bool loggedIn = session.output.find("1) Balance") != std::string::npos;
      const bool inTheLogout =
          good.output.starts_with(session.output) && session.output.size() + logout.size() >= good.output.size();
      if (!andAfter) {
        EXPECT_EQ(loggedIn, session.output.ends_with(logout) || (loggedIn && inTheLogout)) << session.output;
      }
      // What the session showed is in the file.
      const std::vector<Block> saved = readBlocks(file);
      if (session.output.find("User account was opened - id: 5") != std::string::npos) {
        EXPECT_EQ(1u, saved.size()) << "the opened account is not in the file";
      }
      if (session.output.find("Current account balance: 600") != std::string::npos) {
        EXPECT_EQ((std::vector<Block>{{5, 1234, 600, true, false}}), saved) << "the deposit shown is not in the file";
      }
    }
  }
  std::set_terminate(nullptr);
}

}  // namespace
