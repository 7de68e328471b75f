#ifndef BANK_DATA_WIDE_TEXT_WINDOWS_H
#define BANK_DATA_WIDE_TEXT_WINDOWS_H

#include <string>
#include <string_view>

// Our text is UTF-8 inside, and Windows' own is UTF-16: the two conversions between them, for every Windows file of
// the system layer. Defined in SystemText_windows.cpp.
std::wstring wideText(std::string_view text_);
std::string utf8Text(std::wstring_view wide_);

#endif  // BANK_DATA_WIDE_TEXT_WINDOWS_H
