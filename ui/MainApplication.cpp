#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "ui/ConsoleInput.h"
#include "ui/SignalPipe.h"
#include "ui/TraceWriter.h"
#include "ui/UserInterface.h"

// `bank --trace` writes the machine's events to standard error; every other argument is ignored.
int main(int argc, char* argv[]) {
  const bool traced = std::find(argv + 1, argv + argc, std::string_view("--trace")) != argv + argc;
  SignalPipe signals;
  if (!signals.isWatching()) {
    std::cerr << "bank: cannot watch for Ctrl-C: " << signals.error() << "; changes are saved at logout only"
              << std::endl;
  }
  {
    const ConsoleInput input(std::cin, STDIN_FILENO, signals);
    TraceWriter trace(std::cerr);
    // A signal ends the session as the end of input does: the user still logged in is logged out, so changes are
    // saved, and every loop leaves.
    UserInterface userInterface;
    if (traced) userInterface.setMachineObserver(&trace);
    userInterface.startProgram();
  }
  signals.endByCaughtSignal();
  return 0;
}
