#ifndef BANK_UI_STANDARD_STREAMS_H
#define BANK_UI_STANDARD_STREAMS_H

#include <string>

// Standard input, output and error as the system numbers them. On POSIX systems one that is closed when we start
// would be the number that the next file we open takes, the account file's, and a line we then write to standard error
// would land in that file. So before anything else we open the null device on each that is closed: a closed input
// then reads as the end of input, a closed output or error writes nowhere. StandardStreams_posix.cpp and
// StandardStreams_windows.cpp each do what their system needs.
class StandardStreams {
 public:
  // Empty when all three are open now; else why one could not be opened, for a line on standard error.
  static std::string openClosed();
};

#endif  // BANK_UI_STANDARD_STREAMS_H
