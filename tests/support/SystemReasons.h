#ifndef BANK_TESTS_SUPPORT_SYSTEM_REASONS_H
#define BANK_TESTS_SUPPORT_SYSTEM_REASONS_H

#include <string>

// Why the program cannot use an account file or its standard output, where the two systems refuse it in different
// ways: the reason as the program tells it on this one.

// The file's path names a folder, which the program opens to save an account.
std::string folderOpenedForWriting();

// A write refused as a full disk refuses it, and as a pipe that nobody reads any more does: each makes the system's
// last error what that refusal leaves, as a failed call would. diskFull gives its words as the program tells them.
std::string diskFull();
void pipeClosed();

#endif  // BANK_TESTS_SUPPORT_SYSTEM_REASONS_H
