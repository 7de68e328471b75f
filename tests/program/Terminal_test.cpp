// POSIX systems only: the built bank at a pseudo-terminal, keys typed as a person types them and the screen read as
// the person sees it. A pin is never shown; everything else is shown as the terminal echoes it, and the terminal
// echoes again however the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerminalProcess.h"
#include "tests/support/TestBank.h"

namespace {

using std::chrono::seconds;

// One line of a session: the prompt it answers, what is typed, and whether it is a pin.
struct Entry {
  std::string prompt;
  std::string line;
  bool pin;
};

const std::vector<Entry> kOpen = {{"> ", "2", false},
                                  {"Enter account user id: ", "7", false},
                                  {"Enter account user pin: ", "1234", true},
                                  {"Enter account initial balance: ", "500", false}};
const std::vector<Entry> kLogIn = {{"> ", "1", false}, {"Enter user id: ", "7", false}};

// A bank at a terminal of its own, answered prompt by prompt: each line is typed only once its prompt shows, as a
// person does, for a line typed ahead is echoed as it is typed, before the program can turn the echo off.
class AtTerminal {
 public:
  explicit AtTerminal(const std::vector<std::string>& arguments_ = {}, const std::vector<int>& ignored_ = {})
      : _bank(_folder.path(), std::nullopt, arguments_, ignored_) {}
  TerminalProcess& bank() { return _bank; }

  // False, with what the screen shows, when a prompt does not come.
  ::testing::AssertionResult answer(const std::vector<Entry>& entries_) {
    for (const Entry& entry : entries_) {
      const ::testing::AssertionResult reached = reach(entry.prompt);
      if (!reached) return reached;
      _shown += entry.prompt.size();
      _bank.type(entry.line + "\r");
    }
    return ::testing::AssertionSuccess();
  }
  // Waits until prompt_ shows, after all that was answered.
  ::testing::AssertionResult reach(const std::string& prompt_) {
    if (!_bank.waitForScreen(prompt_, seconds(5), _shown)) {
      return ::testing::AssertionFailure() << "no \"" << prompt_ << "\" after:\n" << _bank.screen().substr(_shown);
    }
    _shown = _bank.screen().find(prompt_, _shown);
    return ::testing::AssertionSuccess();
  }
  // What the screen shows from the last prompt reached on.
  std::string tail() const { return _bank.screen().substr(_shown); }

 private:
  TempFolder _folder;  // first: the bank's folder
  TerminalProcess _bank;
  std::size_t _shown = 0;  // how far the screen has been answered
};

// What a terminal shows of session_: the output of the same lines typed into a pipe, with each line that is not a
// pin after its prompt, and each pin's line ended with nothing before the line end.
std::string screenOf(const std::vector<Entry>& session_) {
  std::string input;
  for (const Entry& entry : session_) input += entry.line + "\n";
  const TempFolder folder;
  std::string screen = BankProcess::run(folder.path(), input).output;
  std::size_t at = 0;
  for (const Entry& entry : session_) {
    at = screen.find(entry.prompt, at);
    if (at == std::string::npos) return "no prompt \"" + entry.prompt + "\" in the piped output";
    at += entry.prompt.size();
    const std::string shown = (entry.pin ? "" : entry.line) + "\n";
    screen.insert(at, shown);
    at += shown.size();
  }
  return screen;
}

// text_ cut at each line end: the last piece is what follows the last line end.
std::vector<std::string> piecesOf(const std::string& text_) {
  std::vector<std::string> pieces(1);
  for (const char c : text_) {
    if (c == '\n') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string joinedPieces(const std::vector<std::string>& pieces_) {
  std::string text;
  for (std::size_t i = 0; i < pieces_.size(); ++i) text += (i == 0 ? "" : "\n") + pieces_[i];
  return text;
}

TEST(TerminalTest, PinsAreNeverShownAndEverythingElseIs) {
  struct Case {
    const char* what;
    std::vector<Entry> session;  // the deposit and the ending follow
  };
  const Case cases[] = {
      {"Configuration #1: the opening's pin, the login's, a retry and choice 4's",
       {{"> ", "2", false},
        {"Enter account user id: ", "7", false},
        {"Enter account user pin: ", "1234", true},
        {"Enter account initial balance: ", "500", false},
        {"> ", "1", false},
        {"Enter user id: ", "7", false},
        {"Enter user pin: ", "9999", true},
        {"Enter user pin: ", "1234", true},
        {"> ", "4", false},
        {"Enter user pin: ", "1234", true},
        {"> ", "4", false},
        {"Enter user pin: ", "1234", true}}},
      {"Configuration #2: the second wording",
       {{"> ", "3", false},
        {"> ", "2", false},
        {"> ", "b", false},
        {"> ", "2", false},
        {"Enter id: ", "7", false},
        {"Enter pin: ", "1234", true},
        {"Enter balance: ", "500", false},
        {"> ", "1", false},
        {"Enter id: ", "7", false},
        {"Enter pin: ", "9999", true},
        {"Enter pin: ", "1234", true},
        {"> ", "4", false},
        {"Enter user pin: ", "1234", true},
        {"> ", "4", false},
        {"Enter user pin: ", "1234", true}}},
  };
  const std::vector<Entry> ending = {
      {"> ", "2", false}, {"Enter \"deposit\" amount: ", "50", false}, {"> ", "6", false}, {"> ", "4", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Entry> session = c.session;
    session.insert(session.end(), ending.begin(), ending.end());
    AtTerminal terminal;
    ASSERT_TRUE(terminal.answer(session));
    const std::optional<BankProcess::Ending> ended = terminal.bank().wait(seconds(5));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->exitedWith(0)) << *ended;
    EXPECT_EQ(screenOf(session), terminal.bank().screen());
    EXPECT_TRUE(terminal.bank().echoes()) << "after the end of the session";
  }
}

// With standard output in a file, the file holds every byte that it holds when the input is a pipe, and the terminal
// shows what the person typed and nothing else: each line but a pin as it echoes it, and a pin's line end alone.
TEST(TerminalTest, APinsLineEndGoesToTheTerminalNeverIntoTheOutput) {
  std::vector<Entry> session = kOpen;
  session.insert(session.end(), kLogIn.begin(), kLogIn.end());
  session.insert(session.end(),
                 {{"", "1234", true}, {"", "4", false}, {"", "1234", true}, {"", "6", false}, {"", "4", false}});
  std::string input;
  std::string typed;
  for (const Entry& entry : session) {
    input += entry.line + "\n";
    typed += (entry.pin ? "" : entry.line) + "\n";
  }
  const TempFolder piped;
  const std::string expected = BankProcess::run(piped.path(), input).output;

  const TempFolder folder;
  const std::filesystem::path output = folder.path() / "output";
  TerminalProcess bank(folder.path(), output);
  std::string shown;
  for (const Entry& entry : session) {
    // No prompt reaches the terminal: each line is typed once the one before it has shown, and the echo is off for
    // a pin and on again for the rest.
    ASSERT_TRUE(bank.waitForScreen(shown, seconds(5))) << bank.screen();
    ASSERT_TRUE(bank.waitForEcho(!entry.pin, seconds(5)));
    bank.type(entry.line + "\r");
    shown += (entry.pin ? "" : entry.line) + "\n";
  }
  const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exitedWith(0)) << *ended;
  EXPECT_EQ(typed, bank.screen());
  EXPECT_EQ(expected, readFileBytes(output));
  EXPECT_TRUE(bank.echoes());
}

// At each pin prompt, with the echo off beneath it, the session is ended each way it can end there: the terminal
// echoes again, the prompt's line is ended, and a logged-in user is logged out with nothing before it.
TEST(TerminalTest, TheEchoComesBackOnEveryWayOut) {
  struct Place {
    const char* what;
    std::vector<Entry> before;
    const char* prompt;
    std::string after;  // what the screen shows after the prompt
  };
  std::vector<Entry> retry = kOpen;
  retry.insert(retry.end(), kLogIn.begin(), kLogIn.end());
  std::vector<Entry> loggedIn = retry;
  retry.push_back({"Enter user pin: ", "9999", true});
  loggedIn.push_back({"Enter user pin: ", "1234", true});
  loggedIn.push_back({"> ", "4", false});
  std::vector<Entry> login = kOpen;
  login.insert(login.end(), kLogIn.begin(), kLogIn.end());
  const Place places[] = {
      {"the opening's pin",
       {{"> ", "2", false}, {"Enter account user id: ", "7", false}},
       "Enter account user pin: ",
       "\n"},
      {"the login's pin", login, "Enter user pin: ", "\n"},
      {"a retry of the login's pin", retry, "Enter user pin: ", "\n"},
      // No wrong-pin message and no menu: the machine hears of no pin.
      {"choice 4's pin", loggedIn, "Enter user pin: ", "\n" + loggedOutLines(7)},
  };
  struct Way {
    const char* what;
    const char* keys;  // typed, or else signal sent
    int signal;
  };
  const Way ways[] = {
      {"Ctrl-C", "\x03", SIGINT}, {"Ctrl-D", "\x04", 0}, {"SIGTERM", nullptr, SIGTERM}, {"SIGHUP", nullptr, SIGHUP}};
  for (const Place& place : places) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(place.what) + ", " + way.what);
      AtTerminal terminal;
      ASSERT_TRUE(terminal.answer(place.before));
      ASSERT_TRUE(terminal.reach(place.prompt));
      EXPECT_TRUE(terminal.bank().waitForEcho(false, seconds(5))) << "the echo is still on at the pin";
      if (way.keys != nullptr) {
        terminal.bank().type(way.keys);
      } else {
        terminal.bank().signal(way.signal);
      }
      const std::optional<BankProcess::Ending> ended = terminal.bank().wait(seconds(5));
      ASSERT_TRUE(ended);
      EXPECT_TRUE(way.signal == 0 ? ended->exitedWith(0) : ended->wasSignalled(way.signal)) << *ended;
      EXPECT_EQ(place.prompt + place.after, terminal.tail());
      EXPECT_TRUE(terminal.bank().echoes());
    }
  }
}

// Ctrl-Z at a pin: the shell gets a terminal that echoes, and fg gives the program its silent pin prompt back.
TEST(TerminalTest, StoppedAtAPinTheShellHasAnEchoingTerminal) {
  AtTerminal terminal;
  TerminalProcess& bank = terminal.bank();
  ASSERT_TRUE(terminal.answer(kOpen));
  ASSERT_TRUE(terminal.answer(kLogIn));
  ASSERT_TRUE(terminal.reach("Enter user pin: "));
  ASSERT_TRUE(bank.waitForEcho(false, seconds(5)));
  bank.type("\x1a");
  ASSERT_TRUE(bank.waitForStop(seconds(5))) << bank.screen();
  EXPECT_TRUE(bank.echoes()) << "the shell has a silent terminal";
  bank.resume();
  EXPECT_TRUE(bank.waitForEcho(false, seconds(5))) << "the pin prompt shows what is typed after fg";
  ASSERT_TRUE(terminal.answer({{"Enter user pin: ", "1234", true}, {"> ", "6", false}, {"> ", "4", false}}));
  const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exitedWith(0)) << *ended;
  EXPECT_EQ(std::string::npos, bank.screen().find("1234", bank.screen().find("Enter user pin: "))) << bank.screen();
  EXPECT_NE(std::string::npos, bank.screen().find("Enter user pin: \n\n=====")) << bank.screen();
  EXPECT_TRUE(bank.echoes());
}

// Started with Ctrl-Z ignored (by nohup, a shell without job control, a supervisor), the program is never stopped by
// it, at a pin neither: the pin goes on as if nothing was pressed.
TEST(TerminalTest, StartedWithStopsIgnoredCtrlZAtAPinStopsNothing) {
  AtTerminal terminal({}, {SIGTSTP});
  TerminalProcess& bank = terminal.bank();
  ASSERT_TRUE(terminal.answer(kOpen));
  ASSERT_TRUE(terminal.answer(kLogIn));
  ASSERT_TRUE(terminal.reach("Enter user pin: "));
  ASSERT_TRUE(bank.waitForEcho(false, seconds(5)));
  bank.type(std::string("\x1a") + "1234\r");  // Ctrl-Z, then the pin
  const ::testing::AssertionResult menu = terminal.reach("> ");
  EXPECT_FALSE(bank.waitForStop(std::chrono::milliseconds(0))) << "Ctrl-Z stopped the program";
  ASSERT_TRUE(menu);
  ASSERT_TRUE(terminal.answer({{"> ", "6", false}, {"> ", "4", false}}));
  const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exitedWith(0)) << *ended;
  EXPECT_EQ(std::string::npos, bank.screen().find("1234", bank.screen().find("Enter user pin: "))) << bank.screen();
  EXPECT_TRUE(bank.echoes());
}

// With --trace the machine's events share the terminal with the dialogue. A trace line that comes while a prompt's
// line is unfinished waits until it is answered, so every prompt stays whole, each trace line stands on a line of its
// own, and the screen less the trace's lines is the screen of the same session without them.
TEST(TerminalTest, TraceLinesNeverBreakIntoAPrompt) {
  std::vector<Entry> session = kOpen;
  session.insert(session.end(), kLogIn.begin(), kLogIn.end());
  session.insert(session.end(), {{"Enter user pin: ", "9999", true},
                                 {"Enter user pin: ", "1234", true},
                                 {"> ", "2", false},
                                 {"Enter \"deposit\" amount: ", "50", false},
                                 {"> ", "6", false},
                                 {"> ", "4", false}});
  std::string input;
  for (const Entry& entry : session) input += entry.line + "\n";
  const TempFolder piped;
  BankProcess::Options traced;
  traced.arguments = {"--trace"};
  std::vector<std::string> trace = piecesOf(BankProcess::run(piped.path(), input, traced).errors);
  ASSERT_EQ("", trace.back());
  trace.pop_back();

  const TempFolder folder;
  TerminalProcess bank(folder.path(), std::nullopt, {"--trace"});
  for (const Entry& entry : session) {
    // The program waits with the prompt last on the screen; a trace line may hold the same characters ("-> ").
    const auto deadline = std::chrono::steady_clock::now() + seconds(5);
    while (!bank.screen().ends_with(entry.prompt)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no \"" << entry.prompt << "\" last:\n" << bank.screen();
      bank.waitForScreen("never shown", std::chrono::milliseconds(20));
    }
    bank.type(entry.line + "\r");
    bank.waitForScreen((entry.pin ? "" : entry.line) + "\n", seconds(5), bank.screen().size());
  }
  const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exitedWith(0)) << *ended;
  std::vector<std::string> dialogue;
  std::size_t traceShown = 0;
  for (const std::string& line : piecesOf(bank.screen())) {
    if (traceShown < trace.size() && line == trace[traceShown]) {
      ++traceShown;
    } else {
      dialogue.push_back(line);
    }
  }
  EXPECT_EQ(trace.size(), traceShown) << "trace lines that do not stand whole on a line of their own:\n"
                                      << bank.screen();
  EXPECT_EQ(screenOf(session), joinedPieces(dialogue));
}

// Ctrl-Z at a prompt, then fg: the terminal has dropped what was typed of the line and the shell has had the screen,
// so the prompt shows again on a line of its own (at a pin, with the echo still off), and what is typed then is the
// line, as if no stop had come: the pin logs in.
TEST(TerminalTest, AfterAStopThePromptShowsAgain) {
  std::vector<Entry> loggingIn = kOpen;
  loggingIn.insert(loggingIn.end(), kLogIn.begin(), kLogIn.end());
  struct Case {
    const char* what;
    std::vector<Entry> before;
    Entry stopped;
    std::vector<Entry> after;
  };
  const Case cases[] = {
      {"the root menu", {}, {"> ", "4", false}, {}},
      {"an id", {{"> ", "1", false}}, {"Enter user id: ", "3", false}, {{"> ", "4", false}}},
      {"a pin", loggingIn, {"Enter user pin: ", "1234", true}, {{"> ", "6", false}, {"> ", "4", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtTerminal terminal;
    TerminalProcess& bank = terminal.bank();
    ASSERT_TRUE(terminal.answer(c.before));
    ASSERT_TRUE(terminal.reach(c.stopped.prompt));
    ASSERT_TRUE(bank.waitForEcho(!c.stopped.pin, seconds(5)));
    bank.type("\x1a");
    ASSERT_TRUE(bank.waitForStop(seconds(5))) << bank.screen();
    const std::size_t stoppedAt = bank.screen().size();
    bank.resume();
    EXPECT_TRUE(bank.waitForScreen("\n" + c.stopped.prompt, seconds(5), stoppedAt)) << "no prompt after fg:\n"
                                                                                    << bank.screen().substr(stoppedAt);
    EXPECT_TRUE(bank.waitForEcho(!c.stopped.pin, seconds(5)));
    bank.type(c.stopped.line + "\r");
    ASSERT_TRUE(terminal.answer(c.after));
    const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->exitedWith(0)) << *ended;
    if (c.stopped.pin) {
      const std::string shown = bank.screen().substr(stoppedAt);
      EXPECT_EQ(std::string::npos, shown.find(c.stopped.line)) << shown;
      EXPECT_NE(std::string::npos, shown.find("\n1) Balance\n")) << "the pin did not log in:\n" << shown;
    }
    EXPECT_TRUE(bank.echoes());
  }
}

// With standard output in a file, the terminal never showed the prompt, and the file gets no second one.
TEST(TerminalTest, AfterAStopAFileOutputGetsNothingMore) {
  const TempFolder piped;
  const std::string expected = BankProcess::run(piped.path(), "4\n").output;
  const TempFolder folder;
  const std::filesystem::path output = folder.path() / "output";
  TerminalProcess bank(folder.path(), output);
  const auto deadline = std::chrono::steady_clock::now() + seconds(5);
  while (readFileBytes(output) != expected && std::chrono::steady_clock::now() < deadline) {
    bank.waitForScreen("never shown", std::chrono::milliseconds(20));
  }
  ASSERT_EQ(expected, readFileBytes(output)) << "the prompt did not come";
  bank.type("\x1a");
  ASSERT_TRUE(bank.waitForStop(seconds(5)));
  bank.resume();
  EXPECT_TRUE(bank.waitForEcho(true, seconds(5)));
  bank.type("4\r");
  const std::optional<BankProcess::Ending> ended = bank.wait(seconds(5));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exitedWith(0)) << *ended;
  EXPECT_EQ(expected, readFileBytes(output));
}

}  // namespace
