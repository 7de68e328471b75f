#include "ui/UserInterface.h"

int main() {
  UserInterface userInterface;
  userInterface.startProgram();
  return 0;
}
