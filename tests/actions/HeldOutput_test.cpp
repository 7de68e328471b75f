/*
 * Checks that HeldOutput keeps back what is written to the standard streams until show(), and that
 * the streams are restored however it ends. OneScreen points std::cout and std::cerr at one string
 * buffer, so a test compares a single text in order of arrival. It has to be built before the
 * HeldOutput and outlive it, because the buffers found at the start are the ones expected back.
 */
#include "actions/HeldOutput.h"

#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>

namespace {

// Standard output and error, both into one text, so that a test sees the order in which they come out.
class OneScreen {
 public:
  OneScreen() : _output(std::cout.rdbuf(_screen.rdbuf())), _errors(std::cerr.rdbuf(_screen.rdbuf())) {}
  ~OneScreen() {
    // The saved buffers go back while _screen still exists; members are destroyed only after this
    // body.
    std::cout.rdbuf(_output);
    std::cerr.rdbuf(_errors);
    std::cout.clear();
    std::cerr.clear();
  }
  OneScreen(const OneScreen&) = delete;
  OneScreen& operator=(const OneScreen&) = delete;

  std::string text() const { return _screen.str(); }
  std::streambuf* buffer() { return _screen.rdbuf(); }

 private:  // the screen comes first: the saved buffers are taken as it is put in their place
  std::ostringstream _screen;
  std::streambuf* _output;
  std::streambuf* _errors;
};

TEST(HeldOutputTest, WhatWasHeldComesOutInTheOrderItWasWrittenAndWhatWasNotAtOnce) {
  OneScreen screen;
  {
    HeldOutput held;
    std::cerr << "waiting for the lock\n";  // standard error is not held yet
    held.holdErrors();
    std::cout << "the menu\n";
    std::cerr << "a trace line\n";
    std::cout << "> ";
    EXPECT_EQ("waiting for the lock\n", screen.text());
    // From here errors come out at once, ahead of the menu and the trace line, which still wait
    // for show().
    held.releaseErrors();
    std::cerr << "cannot save\n";
    EXPECT_EQ("waiting for the lock\ncannot save\n", screen.text());
    held.show();
    EXPECT_EQ(screen.buffer(), std::cout.rdbuf());
    EXPECT_EQ(screen.buffer(), std::cerr.rdbuf());
    std::cout << "after\n";
  }
  EXPECT_EQ("waiting for the lock\ncannot save\nthe menu\na trace line\n> after\n", screen.text());
}

TEST(HeldOutputTest, HowEverItEndsTheStreamsAreAsTheyWere) {
  struct Case {
    const char* what;
    bool failedBefore;
    bool lostWhileHeld;
    bool shown;
  };
  const Case cases[] = {
      {"shown", false, false, true},
      {"ended without being shown (an exception left the change)", false, false, false},
      {"a stream that had failed before stays failed", true, false, true},
      {"memory ran out while held: nothing is shown, and that is thrown", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneScreen screen;
    // Set after OneScreen is built, since giving a stream a new buffer clears its error state.
    if (c.failedBefore) std::cout.setstate(std::ios::badbit);
    {
      HeldOutput held;
      held.holdErrors();
      std::cout << "text\n";
      std::cerr << "told\n";
      if (c.lostWhileHeld) std::cout.setstate(std::ios::badbit);  // as a held piece that could not grow leaves it
      if (c.shown && c.lostWhileHeld) {
        EXPECT_THROW(held.show(), std::bad_alloc);
      } else if (c.shown) {
        held.show();
      }
    }
    EXPECT_EQ(screen.buffer(), std::cout.rdbuf());
    EXPECT_EQ(screen.buffer(), std::cerr.rdbuf());
    // A failure that arose while held does not outlast it: in the last case std::cout ends good
    // again.
    EXPECT_EQ(c.failedBefore, std::cout.bad());
    EXPECT_TRUE(std::cerr.good());
    const bool textShown = c.shown && !c.lostWhileHeld && !c.failedBefore;
    // Where std::cout had failed before, its text is lost but "told" still comes out; without
    // show(), or when it throws, the screen stays empty.
    EXPECT_EQ(textShown ? "text\ntold\n" : c.shown && c.failedBefore ? "told\n" : "", screen.text());
  }
}

}  // namespace
