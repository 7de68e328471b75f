#ifndef BANK_TESTS_SUPPORT_TERMINAL_PROCESS_H
#define BANK_TESTS_SUPPORT_TERMINAL_PROCESS_H

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"

// POSIX systems only: the built bank at a pseudo-terminal of ours, as a person runs it from a shell. Its standard
// input, output and error are the terminal; it runs as the terminal's foreground job, under a small job-control
// parent of its own that stands for the shell, so that Ctrl-Z stops it and the shell takes the terminal back.
// Its account folder is folder_, as for BankProcess. What the test types reaches it through the terminal's line
// editing, and the screen is everything the terminal shows: the program's output and the terminal's echo. The signals
// in ignored_ it starts with ignored, as under nohup or a shell without job control.
class TerminalProcess {
 public:
  // With output_, its standard output goes to that file instead, as `bank > file` sends it. arguments_ follow the
  // program's name on its command line.
  explicit TerminalProcess(const std::filesystem::path& folder_,
                           const std::optional<std::filesystem::path>& output_ = std::nullopt,
                           const std::vector<std::string>& arguments_ = {}, const std::vector<int>& ignored_ = {});
  ~TerminalProcess();  // kills a program that is still running
  TerminalProcess(const TerminalProcess&) = delete;
  TerminalProcess& operator=(const TerminalProcess&) = delete;

  // Keys as a person presses them: Enter is "\r", Ctrl-C "\x03", Ctrl-D "\x04", Ctrl-Z "\x1a".
  void type(const std::string& keys_);
  // Reads the screen until, from position from_ on, it shows text_; false when the timeout passes or the program
  // ends first.
  bool waitForScreen(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_ = 0);
  // What the terminal has shown, its CR LF line ends read as LF.
  const std::string& screen() const { return _screen; }
  // Whether the terminal echoes what is typed, as its modes say now.
  bool echoes() const;
  // Waits until the terminal's echo is on_ (the program sets it as it goes); false when the timeout passes first.
  bool waitForEcho(bool on_, std::chrono::milliseconds timeout_) const;

  // After a Ctrl-Z: waits until the program has stopped and the shell has the terminal back.
  bool waitForStop(std::chrono::milliseconds timeout_);
  void resume();  // fg: the program gets the terminal back and continues
  void signal(int signal_);
  // Reads the screen until the program ends; how it ended, or nothing when the timeout passes first.
  std::optional<BankProcess::Ending> wait(std::chrono::milliseconds timeout_);

 private:
  struct Session;  // the terminal and the processes at it

  void readScreen(std::chrono::milliseconds timeout_);
  bool readReport(std::chrono::milliseconds timeout_);  // what the job-control parent tells; false when nothing came

  std::unique_ptr<Session> _session;
  std::string _screen;
};

#endif  // BANK_TESTS_SUPPORT_TERMINAL_PROCESS_H
