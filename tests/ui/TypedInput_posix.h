#ifndef BANK_TESTS_UI_TYPED_INPUT_POSIX_H
#define BANK_TESTS_UI_TYPED_INPUT_POSIX_H

#include <gtest/gtest.h>
#include <unistd.h>

// POSIX only: a pipe that the test writes, at ends[1], and the console reads as its standard input, at ends[0].
struct TypedInput {
  TypedInput() {
    if (::pipe(ends) != 0) ADD_FAILURE() << "pipe";
  }
  ~TypedInput() {
    for (const int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  TypedInput(const TypedInput&) = delete;
  TypedInput& operator=(const TypedInput&) = delete;

  int ends[2] = {-1, -1};
};

#endif  // BANK_TESTS_UI_TYPED_INPUT_POSIX_H
