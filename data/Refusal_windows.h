#ifndef BANK_DATA_REFUSAL_WINDOWS_H
#define BANK_DATA_REFUSAL_WINDOWS_H

#include <string>

// On Windows, why we refuse what a handle was opened on, from its attributes and its type (GetFileType): a reparse
// point, a symbolic link or junction that we opened as itself and never follow, or not the kind we asked for, a
// regular file on a disk or a folder. Empty when we take it.
std::string refusalOf(unsigned long attributes_, unsigned long type_, bool folder_);

#endif  // BANK_DATA_REFUSAL_WINDOWS_H
