/*
 * Turns the arguments after the program's name into an answer, a trace flag or a refusal. The
 * constructor walks them in order and hands the options to take(), which matches each against
 * kOptions; the first refusal ends the walk.
 */
#include "ui/CommandLine.h"

#include <string_view>
#include <vector>

namespace {

enum class Option { help, version, trace };

struct Named {
  std::string_view name;
  Option option;
};

constexpr Named kOptions[] = {{"help", Option::help}, {"version", Option::version}, {"trace", Option::trace}};

}  // namespace

CommandLine::CommandLine(int argc_, const char* const* argv_) {
  bool optionsEnded = false;
  for (int i = 1; i < argc_ && _refusal.empty(); ++i) {
    const std::string argument = argv_[i];
    // A lone "-" is refused here too, so take() can rely on argument_[1] being there.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      _refusal = "bank: unexpected argument '" + argument + "'";
    } else if (argument == "--") {
      optionsEnded = true;
    } else {
      take(argument);
    }
  }
}

void CommandLine::take(const std::string& argument_) {
  if (argument_[1] != '-') {
    _refusal = "bank: unknown option '" + argument_ + "'";  // we have no short options
    return;
  }
  const std::string_view written = std::string_view(argument_).substr(2);
  const std::string_view name = written.substr(0, written.find('='));
  // The option whose name this is, or else the only one it begins; an exact name wins over a longer one it begins.
  std::vector<const Named*> begun;
  for (const Named& named : kOptions) {
    if (named.name == name) {
      begun.assign(1, &named);
      break;
    }
    // "--ver" begins only "version" and is taken; the empty name of "--=x" would begin all three,
    // so it is kept out and ends as unknown.
    if (!name.empty() && named.name.substr(0, name.size()) == name) begun.push_back(&named);
  }
  if (begun.size() != 1) {
    _refusal =
        begun.empty() ? "bank: unknown option '" + argument_ + "'" : "bank: option '" + argument_ + "' is ambiguous";
    return;
  }
  const Named& named = *begun.front();
  // The sizes differ once there is an '=', even with nothing after it: "--trace=" leaves 6
  // characters against 5.
  if (name.size() != written.size()) {
    _refusal = "bank: option '--" + std::string(named.name) + "' takes no argument: '" + argument_ + "'";
    return;
  }
  if (named.option == Option::trace) {
    _traces = true;
  } else if (_answer == Answer::none) {
    _answer = named.option == Option::help ? Answer::help : Answer::version;
  }
}
