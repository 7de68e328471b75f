#ifndef BANK_TESTS_UI_TYPED_TERMINAL_POSIX_H
#define BANK_TESTS_UI_TYPED_TERMINAL_POSIX_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

// POSIX only: a pseudo-terminal that the test types into, at typing, and the console reads as its standard input, at
// terminal, a line once its line end is typed. Never the controlling terminal of the tests.
struct TypedTerminal {
  TypedTerminal() {
    typing = ::posix_openpt(O_RDWR | O_NOCTTY);
    const char* name = typing < 0 || ::grantpt(typing) != 0 || ::unlockpt(typing) != 0 ? nullptr : ::ptsname(typing);
    if (name != nullptr) terminal = ::open(name, O_RDWR | O_NOCTTY);
    if (terminal < 0) ADD_FAILURE() << "no pseudo-terminal";
  }
  ~TypedTerminal() {
    for (const int end : {typing, terminal}) {
      if (end >= 0) ::close(end);
    }
  }
  TypedTerminal(const TypedTerminal&) = delete;
  TypedTerminal& operator=(const TypedTerminal&) = delete;

  void type(const std::string& keys_) const {
    ASSERT_EQ(static_cast<ssize_t>(keys_.size()), ::write(typing, keys_.data(), keys_.size()));
  }

  int typing = -1;
  int terminal = -1;
};

#endif  // BANK_TESTS_UI_TYPED_TERMINAL_POSIX_H
