#ifndef BANK_UI_HELP_TEXT_H
#define BANK_UI_HELP_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A text laid out in lines of at most a width of columns, as `bank --help` shows it: a paragraph is broken between
// its words, never inside one, so a word wider than a line (a folder's long path) stands on a line of its own.
class HelpText {
 public:
  explicit HelpText(std::size_t width_) : _width(width_) {}

  HelpText& words(std::string_view text_);  // more of the paragraph, broken wherever it has a space
  HelpText& word(std::string_view text_);   // one word, spaces and all: a path
  HelpText& line(std::string_view text_);   // a line of its own, as it is
  HelpText& paragraph();                    // ends the paragraph: an empty line comes before the next one

  // The lines, the last paragraph ended.
  std::vector<std::string> lines() const;

  // How many columns text_ takes: one for each character of its UTF-8.
  static std::size_t columns(std::string_view text_);

 private:
  void endLine();

  std::size_t _width;
  std::vector<std::string> _lines;
  std::string _line;  // the line being filled
  bool _paragraphEnded = false;
};

#endif  // BANK_UI_HELP_TEXT_H
