#ifndef BANK_TESTS_SUPPORT_SYSTEM_REASONS_H
#define BANK_TESTS_SUPPORT_SYSTEM_REASONS_H

#include <string>

// Why the program cannot use an account file, where the two systems refuse it in different ways: the reason as the
// program tells it on this one.

// The file's path names a folder, which the program opens to save an account.
std::string folderOpenedForWriting();

#endif
