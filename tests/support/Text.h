#ifndef BANK_TESTS_SUPPORT_TEXT_H
#define BANK_TESTS_SUPPORT_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

// Small things that tests do to text.

// The lines, each with its line end, as a failure shows a list of problems.
inline std::string joinedLines(const std::vector<std::string>& lines_) {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

// How often part_ stands in text_, where two may overlap.
inline std::size_t timesIn(const std::string& text_, const std::string& part_) {
  std::size_t count = 0;
  for (std::size_t at = text_.find(part_); at != std::string::npos; at = text_.find(part_, at + 1)) ++count;
  return count;
}

// text_ without the characters of around_ at either end.
inline std::string trimmed(const std::string& text_, const char* around_ = " ") {
  const std::size_t first = text_.find_first_not_of(around_);
  return first == std::string::npos ? "" : text_.substr(first, text_.find_last_not_of(around_) - first + 1);
}

#endif  // BANK_TESTS_SUPPORT_TEXT_H
