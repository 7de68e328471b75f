#ifndef BANK_TESTS_SUPPORT_BANK_PROCESS_H
#define BANK_TESTS_SUPPORT_BANK_PROCESS_H

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// The built bank, run as a child process with its account folder at folder_ (its BANK_DIR; its TMPDIR too, so that
// it finds no accounts of older versions). Its standard input, output and error are pipes of ours; the input stays
// open until closeInput(), so the program never sees an end of input unless a test asks for one.
class BankProcess {
 public:
  struct Options {
    std::vector<std::string> arguments;
    std::optional<uid_t> user;  // run as this user (and group) instead of ours; needs root
    std::optional<gid_t> group;
    std::optional<std::filesystem::path> program;  // a copy of the bank to run instead of the built one
    // Variables to set, or to unset (nullopt), over ours and over the two that folder_ gives.
    std::map<std::string, std::optional<std::string>> environment;
    bool inputClosed = false;  // start it with descriptor 0 closed, as `bank <&-` does
  };

  // A whole run: the input, then its end; what came out and how the program ended.
  struct Run {
    int status;  // as waitpid gives it
    std::string output;
    std::string errors;
  };

  BankProcess(const std::filesystem::path& folder_, const Options& options_);
  explicit BankProcess(const std::filesystem::path& folder_) : BankProcess(folder_, Options{}) {}
  ~BankProcess();  // kills a child that is still running
  BankProcess(const BankProcess&) = delete;
  BankProcess& operator=(const BankProcess&) = delete;

  static std::filesystem::path executable();
  static Run run(const std::filesystem::path& folder_, const std::string& input_, const Options& options_);
  // An overload, not a default argument: GCC cannot use Options' member initializers there, inside BankProcess.
  static Run run(const std::filesystem::path& folder_, const std::string& input_) {
    return run(folder_, input_, Options{});
  }

  void send(const std::string& input_);
  void closeInput();
  // Reads what the program prints until its output, from position from_ on, contains text_; false when the
  // timeout passes or the program ends first.
  bool waitForOutput(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_ = 0);
  void signal(int signal_);
  // Reads everything until the program ends; its wait status, or nothing when the timeout passes first.
  std::optional<int> wait(std::chrono::milliseconds timeout_);

  const std::string& output() const { return _output; }
  const std::string& errors() const { return _errors; }

 private:
  // Moves what is waiting on the output pipes into output() and errors(); waits at most timeout_ for it.
  void readAvailable(std::chrono::milliseconds timeout_);

  pid_t _pid;
  int _input;
  int _outputPipe;
  int _errorPipe;
  std::string _output;
  std::string _errors;
  // In a coverage build, where a child run as another user writes its coverage counts; removed after the child ends.
  std::optional<TempFolder> _counts;
};

#endif
