#ifndef BANK_UI_COMMAND_LINE_H
#define BANK_UI_COMMAND_LINE_H

#include <string>

// What the command line asks of us: a session, with the machine's trace or without, or the help or the version alone.
// The options are --help, --version and --trace, each of which any beginning of it that no other option shares may
// stand for (--tr), as getopt_long takes them; "--" ends the options. Anything else, an option or not, we refuse.
class CommandLine {
 public:
  enum class Answer { none, help, version };

  CommandLine(int argc_, const char* const* argv_);

  // What we refuse, as the line that tells it; empty when we take every argument.
  const std::string& refusal() const { return _refusal; }
  // The first of --help and --version, which answers and ends before any session.
  Answer answer() const { return _answer; }
  bool traces() const { return _traces; }

 private:
  void take(const std::string& argument_);  // one argument before "--"

  std::string _refusal;
  Answer _answer = Answer::none;
  bool _traces = false;
};

#endif  // BANK_UI_COMMAND_LINE_H
