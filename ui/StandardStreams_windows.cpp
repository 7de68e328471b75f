#include "ui/StandardStreams.h"

// Nothing to do here. We open files with CreateFileW, whose handles are never the C runtime's numbers 0 to 2, and the
// runtime takes a standard handle that was not open when we started for none, and writes nothing through it. The
// console's own calls decide on the standard handles when the program starts, before it opens any file.
std::string StandardStreams::openClosed() {
  return "";
}
