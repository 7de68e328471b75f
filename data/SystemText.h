#ifndef BANK_DATA_SYSTEM_TEXT_H
#define BANK_DATA_SYSTEM_TEXT_H

#include <filesystem>
#include <string>

// What the system gives us in words, as our lines show it: the same bytes on POSIX systems; on Windows, whose own
// texts are wide, UTF-8.

// What the system says of the last of its calls that failed in this thread: errno's text on POSIX systems, the message
// of GetLastError() on Windows without its closing full stop, so that it ends one of our lines as either does.
std::string lastSystemError();
// Whether that call wrote into a pipe that nobody reads any more.
bool lastErrorWasClosedPipe();
// A path as our lines show it; never throws, whatever characters it holds.
std::string pathText(const std::filesystem::path& path_);
// The absolute form of path_, for our lines: a path from the current folder leads from it, an absolute one stays as it
// is. On Windows that is also one of a share or in the system's own form, which the C++ library we build with takes
// for a path from the current drive. path_ itself when the current folder cannot be found.
std::filesystem::path shownFullPath(const std::filesystem::path& path_);
// A path from the text a user gave us, in the environment or on the command line, as the system passed it to us.
std::filesystem::path pathOf(const std::string& text_);

#endif  // BANK_DATA_SYSTEM_TEXT_H
