#include <unistd.h>

#include <iostream>

#include "ui/ConsoleInput.h"
#include "ui/SignalPipe.h"
#include "ui/UserInterface.h"

int main() {
  SignalPipe signals;
  if (!signals.isWatching()) {
    std::cerr << "bank: cannot watch for Ctrl-C: " << signals.error() << "; changes are saved at logout only"
              << std::endl;
  }
  {
    const ConsoleInput input(std::cin, STDIN_FILENO, signals);
    // A signal ends the session as the end of input does: the user still logged in is logged out, so changes are
    // saved, and every loop leaves.
    UserInterface userInterface;
    userInterface.startProgram();
  }
  signals.endByCaughtSignal();
  return 0;
}
