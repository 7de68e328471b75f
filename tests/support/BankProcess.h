#ifndef BANK_TESTS_SUPPORT_BANK_PROCESS_H
#define BANK_TESTS_SUPPORT_BANK_PROCESS_H

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The built bank, run as a child process with its account folder at folder_ (its BANK_DIR; on POSIX systems its TMPDIR
// too, so that it finds no accounts of older versions). Its standard input, output and error are pipes of ours; the
// input stays open until closeInput(), so the program never sees an end of input unless a test asks for one.
// BankProcess_posix.cpp and BankProcess_windows.cpp start it and talk to it (fork and exec, CreateProcessW); this
// class's own file holds what the two share.
//
// On Windows the program ends its lines with CR LF. We hand its output on with LF, as a read in text mode would, so
// that a scenario is written once and holds on both systems; the transcripts compare the line ends themselves, byte for
// byte, and no test of ours is about them.
class BankProcess {
 public:
  struct Options {
    std::vector<std::string> arguments;
    // POSIX systems only: run as this user (and group) instead of ours, which needs root.
    std::optional<unsigned> user;
    std::optional<unsigned> group;
    std::optional<std::filesystem::path> program;  // a copy of the bank to run instead of the built one
    // Variables to set, or to unset (nullopt), over ours and over those that folder_ gives; in UTF-8.
    std::map<std::string, std::optional<std::string>> environment;
    // POSIX systems only: start it with these of descriptors 0, 1 and 2 closed, as `bank <&- 2>&-` does.
    std::vector<int> closedStreams;
    // POSIX systems only: its standard output goes into this file instead of our pipe, as `bank > /dev/full` sends it
    std::optional<std::filesystem::path> outputFile;
    bool outputUnread = false;  // POSIX systems only: its standard output is a pipe that nobody reads, as `bank | true`
    bool errorsWithOutput = false;  // POSIX systems only: its standard error goes into its output, as `bank 2>&1`
  };

  // How the program ended, as its parent sees it. On POSIX systems it exits with a code or is ended by a signal; on
  // Windows every ending leaves an exit code, and kill() gives one that the program never exits with.
  class Ending {
   public:
    explicit Ending(int native_) : _native(native_) {}  // a wait status on POSIX systems, an exit code on Windows

    bool exitedWith(int code_) const;  // on Windows code_ may be a status such as STATUS_CONTROL_C_EXIT, cast to int
    bool wasKilled() const;            // by kill()
    bool wasSignalled(int signal_) const;  // POSIX systems only: ended by signal_
    std::string text() const;              // for the message of a failed check

   private:
    int _native;
  };

  // A whole run: the input, then its end; what came out and how the program ended.
  struct Run {
    Ending ending;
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

  // Never waits on a program that waits for us to read its output first; what a program that has ended did not read
  // is lost, as for a user typing too late.
  void send(const std::string& input_);
  void closeInput();
  // Reads what the program prints until its output, from position from_ on, contains text_; false when the
  // timeout passes or the program ends first.
  bool waitForOutput(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_ = 0);
  bool waitForErrors(const std::string& text_, std::chrono::milliseconds timeout_, std::size_t from_ = 0);  // likewise
  void kill();               // ends it at once: nothing of it runs any more, as after SIGKILL
  void signal(int signal_);  // POSIX systems only
  // Reads everything until the program ends; how it ended, or nothing when the timeout passes first.
  std::optional<Ending> wait(std::chrono::milliseconds timeout_);

  const std::string& output() const { return _output; }
  const std::string& errors() const { return _errors; }

 private:
  struct Child;  // the running program as each system holds it, defined in that system's file

  // Reads until text_ (output() or errors()) contains what_ from from_ on; false when the timeout passes or the
  // program ends first.
  bool waitFor(const std::string& text_, const std::string& what_, std::chrono::milliseconds timeout_,
               std::size_t from_);
  // Moves what has come from the output pipes into output() and errors(); waits at most timeout_ for it.
  void readAvailable(std::chrono::milliseconds timeout_);
  bool reading() const;           // while either pipe may still bring something
  std::optional<Ending> ended();  // how it ended, once it has; nothing while it runs

  std::unique_ptr<Child> _child;
  std::string _output;
  std::string _errors;
};

inline std::ostream& operator<<(std::ostream& out_, const BankProcess::Ending& ending_) {
  return out_ << ending_.text();
}

#endif  // BANK_TESTS_SUPPORT_BANK_PROCESS_H
