/*
 * Fills one pending line word by word and moves it to the finished lines once the next word would
 * not fit. Ending a paragraph only sets a flag: the empty line is added when more text comes, so
 * none trails at the end.
 */
#include "ui/HelpText.h"

HelpText& HelpText::words(std::string_view text_) {
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t space = text_.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text_.size() : space;
    if (end > start) word(text_.substr(start, end - start));
    start = end + 1;
  }
  return *this;
}

HelpText& HelpText::word(std::string_view text_) {
  if (text_.empty()) return *this;  // a word left out, a folder where there is none, takes no space either
  if (_paragraphEnded) {
    _lines.emplace_back();
    _paragraphEnded = false;
  }
  // The 1 is the joining space: at width 80, a line of 75 columns takes a word of 4 but not one of
  // 5.
  if (!_line.empty() && columns(_line) + 1 + columns(text_) > _width) endLine();
  if (!_line.empty()) _line += ' ';
  _line += text_;
  return *this;
}

HelpText& HelpText::line(std::string_view text_) {
  endLine();
  if (_paragraphEnded) _lines.emplace_back();
  _paragraphEnded = false;
  _lines.emplace_back(text_);
  return *this;
}

HelpText& HelpText::paragraph() {
  endLine();
  // False while there are no lines yet, so the text never opens with an empty line.
  _paragraphEnded = !_lines.empty();
  return *this;
}

std::vector<std::string> HelpText::lines() const {
  std::vector<std::string> lines = _lines;
  // Added to the copy alone, so later words can still join the pending line.
  if (!_line.empty()) lines.push_back(_line);
  return lines;
}

std::size_t HelpText::columns(std::string_view text_) {
  std::size_t count = 0;
  for (const char c : text_) {
    // The two bytes C3 A9 (é) count once: A9 & C0 is 80.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
  }
  return count;
}

void HelpText::endLine() {
  if (_line.empty()) return;
  _lines.push_back(_line);
  _line.clear();
}
