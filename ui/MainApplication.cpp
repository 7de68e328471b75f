#include <algorithm>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "data/AccountFolder.h"
#include "data/SessionEnd.h"
#include "ui/ConsoleInput.h"
#include "ui/ConsoleOutput.h"
#include "ui/SignalWatch.h"
#include "ui/StandardStreams.h"
#include "ui/TraceWriter.h"
#include "ui/UserInterface.h"

namespace {

void printHelp() {
  std::cout << "bank: a bank account machine at the console." << std::endl
            << "Open accounts, log in with an id and a pin, ask for the balance, deposit, withdraw, deactivate and"
            << std::endl
            << "activate the account, and log out. Every value is one line of standard input; at its end a" << std::endl
            << "logged-in user is logged out and the program ends." << std::endl
            << std::endl
            << "Usage: bank [--trace | --help | --version]" << std::endl
            << "  --trace    write each event of the state machine to standard error" << std::endl
            << "  --help     show this text and end" << std::endl
            << "  --version  show the version and end" << std::endl
            << std::endl;
  for (const std::string& line : AccountFolder::ofThisProcess().helpLines()) std::cout << line << std::endl;
  for (const std::string& line : SignalWatch::helpLines()) std::cout << line << std::endl;
}

}  // namespace

// `bank --trace` writes the machine's events to standard error; `--help` and `--version` answer and end before any
// session starts; every other argument is ignored.
int main(int argc, char* argv[]) try {
  // Before any file is opened: a closed standard stream would give the file its number, and our lines its bytes.
  if (const std::string failure = StandardStreams::openClosed(); !failure.empty()) {
    std::cerr << "bank: " << failure << std::endl;
    return 1;
  }
  // A console shows our text as its system shows text; a pipe or a file gets the same bytes everywhere.
  const ConsoleOutput output(std::cout, ConsoleOutput::standardOutput());
  const ConsoleOutput errors(std::cerr, ConsoleOutput::standardError());
  const auto first = std::find_if(argv + 1, argv + argc, [](std::string_view argument_) {
    return argument_ == "--help" || argument_ == "--version";
  });
  if (first != argv + argc) {
    if (std::string_view(*first) == "--help") {
      printHelp();
    } else {
      std::cout << "bank " << BANK_VERSION << std::endl;
    }
    return std::cout ? 0 : 1;
  }
  const bool traced = std::find(argv + 1, argv + argc, std::string_view("--trace")) != argv + argc;
  SignalWatch signals;
  if (!signals.isWatching()) {
    // Each change is saved as it is made: a Ctrl-C that we do not see ends the program at once, without the logout
    // line, yet nothing the program confirmed is lost.
    std::cerr << "bank: cannot watch for Ctrl-C: " << signals.error()
              << "; Ctrl-C ends the program at once, and every change shown is saved already" << std::endl;
  }
  {
    const ConsoleInput input(std::cin, ConsoleInput::standardInput(), signals);
    // A wait for another program's lock on the account file ends at a caught signal too, as a wait for input does.
    const SessionEnd sessionEnd([&signals] { return signals.caught() != 0; });
    TraceWriter trace(std::cerr);
    // A signal ends the session as the end of input does: the user still logged in is logged out, so changes are
    // saved, and every loop leaves.
    UserInterface userInterface;
    if (traced) userInterface.setMachineObserver(&trace);
    userInterface.startProgram();
  }
  signals.endByCaughtSignal();
  return 0;
} catch (const std::bad_alloc&) {
  // Before the session began or after it ended: the program ends as at the end of input. A session that runs out of
  // memory ends itself, the user logged out.
  UserInterface::tellOutOfMemory();
  return 0;
}
