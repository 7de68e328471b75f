#include <cstddef>
#include <iostream>
#include <new>
#include <string>

#include "data/AccountFolder.h"
#include "data/SessionEnd.h"
#include "ui/CommandLine.h"
#include "ui/ConsoleInput.h"
#include "ui/ConsoleOutput.h"
#include "ui/DialogueOutput.h"
#include "ui/HelpText.h"
#include "ui/SignalWatch.h"
#include "ui/StandardStreams.h"
#include "ui/TraceWriter.h"
#include "ui/UserInterface.h"

namespace {

constexpr std::size_t kHelpWidth = 80;  // the columns of a terminal as it opens

void printHelp() {
  const AccountFolder::HelpSentences folder = AccountFolder::ofThisProcess().helpSentences();
  HelpText help(kHelpWidth);
  help.line("bank: a bank account machine at the console.")
      .paragraph()
      .words(
          "Open accounts, log in with an id and a pin, ask for the balance, deposit, withdraw, deactivate and "
          "activate the account, and log out. The menus lead the way: each shows its choices, and a choice is "
          "its number. Every value is one line of standard input; at its end a logged-in user is logged out and "
          "the program ends. Two configurations, #1 and #2, and a mix of the two, setting by setting, are chosen "
          "at the root menu's choice 3; the program starts in #1.")
      .paragraph()
      .line("Usage: bank [--trace | --help | --version]")
      .line("  --trace    write each event of the state machine to standard error")
      .line("  --help     show this text and end")
      .line("  --version  show the version and end")
      .paragraph()
      .words(folder.before)
      .word(folder.path)
      .words(folder.after)
      .paragraph()
      .words(SignalWatch::helpSentences())
      .paragraph()
      .line("See bank(1) for the configurations and the account file.");
  for (const std::string& line : help.lines()) std::cout << line << std::endl;
}

// The session, with all that watches over it. A signal ends it as the end of input does: the user still logged in is
// logged out, and every loop leaves.
void runSession(const SignalWatch& signals_, DialogueOutput& dialogue_, bool atTerminal_, bool traced_) {
  ConsoleInput input(std::cin, ConsoleInput::standardInput(), signals_);
  // After a stop at a terminal (Ctrl-Z, then fg), the prompt that waits shows again, on a line of its own.
  if (atTerminal_) input.setContinuedAction([&dialogue_] { dialogue_.showLineAgain(); });
  // A wait for another program's lock on the account file ends at a caught signal too, as a wait for input does.
  const SessionEnd sessionEnd([&signals_] { return signals_.caught() != 0; });
  // Each trace line waits for the start of a line of the dialogue, so that a prompt at a terminal stays whole.
  TraceWriter trace(std::cerr, &dialogue_);
  UserInterface userInterface;
  if (traced_) userInterface.setMachineObserver(&trace);
  userInterface.startProgram();
}

}  // namespace

// `bank --trace` writes the machine's events to standard error; `--help` and `--version` answer and end before any
// session starts; anything else on the command line is refused, before any session too.
int main(int argc, char* argv[]) try {
  // Before any file is opened: a closed standard stream would give the file its number, and our lines its bytes.
  if (const std::string failure = StandardStreams::openClosed(); !failure.empty()) {
    std::cerr << "bank: " << failure << std::endl;
    return 1;
  }
  // A console shows our text as its system shows text; a pipe or a file gets the same bytes everywhere.
  const ConsoleOutput output(std::cout, ConsoleOutput::standardOutput());
  const ConsoleOutput errors(std::cerr, ConsoleOutput::standardError());
  // The first write to standard output that fails is told on standard error, and the run then ends with status 1.
  DialogueOutput dialogue(std::cout, std::cerr);
  const CommandLine command(argc, argv);
  if (!command.refusal().empty()) {
    std::cerr << command.refusal() << std::endl << "Try 'bank --help'." << std::endl;
    return 2;
  }
  if (command.answer() != CommandLine::Answer::none) {
    if (command.answer() == CommandLine::Answer::help) {
      printHelp();
    } else {
      std::cout << "bank " << BANK_VERSION << std::endl;
    }
    return dialogue.finish() ? 0 : 1;
  }
  // A continue after a stop is watched too where standard input is a terminal: the console shows its prompt again.
  SignalWatch signals(ConsoleInput::standardInput());
  if (!signals.isWatching()) {
    // Each change is saved as it is made: a Ctrl-C that we do not see ends the program at once, without the logout
    // line, yet nothing the program confirmed is lost.
    std::cerr << "bank: cannot watch for Ctrl-C: " << signals.error()
              << "; Ctrl-C ends the program at once, and every change shown is saved already" << std::endl;
  }
  runSession(signals, dialogue, output.isTerminal(), command.traces());
  const bool written = dialogue.finish();
  signals.endByCaughtSignal();
  return written ? 0 : 1;
} catch (const std::bad_alloc&) {
  // Before the session began or after it ended: the program ends as at the end of input. A session that runs out of
  // memory ends itself, the user logged out.
  UserInterface::tellOutOfMemory();
  return 0;
}
