#include "ui/String_Utilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <string>
#include <system_error>

#include "ui/DialogueOutput.h"
#include "ui/HiddenEntry.h"

bool setBoolean(int intVersion) {
  return intVersion > 0;
}

bool isInteger(const char* value) {
  if (value == nullptr || *value == '\0') return false;
  const char* digit = (*value == '+' || *value == '-') ? value + 1 : value;
  if (*digit == '\0') return false;  // a lone sign
  for (; *digit != '\0'; ++digit) {
    if (!setBoolean(std::isdigit(static_cast<unsigned char>(*digit)))) return false;
  }
  return true;
}

int strToInt(std::string stringValue) {
  if (!isInteger(stringValue.c_str())) return -1;
  const char* first = stringValue.data();
  const char* last = first + stringValue.size();
  if (*first == '+') ++first;  // from_chars takes a minus sign but not a plus
  int value = 0;
  const std::from_chars_result result = std::from_chars(first, last, value);
  // Out of range, or a NUL inside the text that isInteger could not see past.
  if (result.ec != std::errc() || result.ptr != last) return -1;
  return value;
}

namespace {

// The line itself: readLine and readHiddenLine then count the prompt's line ended, each once its terminal shows it so.
bool readLineOf(std::string& line_, int numberOfCharacters_) {
  line_.clear();
  const std::size_t room = numberOfCharacters_ > 1 ? static_cast<std::size_t>(numberOfCharacters_ - 1) : 0;
  bool readAnything = false;
  // One character at a time, so an over-long line never grows beyond room in memory; its rest is dropped.
  for (int c = std::cin.get(); c != std::char_traits<char>::eof(); c = std::cin.get()) {
    readAnything = true;
    if (c == '\n') break;
    if (line_.size() < room) line_.push_back(static_cast<char>(c));
  }
  // Once the input has ended, get() fails at once on every later call: we never wait or loop there. A stream gone
  // bad was cut short by a signal, and what it gave of the line is no line.
  if (!readAnything || std::cin.bad()) {
    line_.clear();
    return false;
  }
  std::erase(line_, '\r');  // the line feed ended the loop and never got in
  // The end of input ended this line: the stream stays at its end, and the next read fails, but this one did not.
  if (std::cin.eof()) std::cin.clear(std::ios::eofbit);
  return true;
}

}  // namespace

bool readLine(std::string& line_, int numberOfCharacters_) {
  if (!readLineOf(line_, numberOfCharacters_)) return false;
  DialogueOutput::lineRead(std::cout);  // the Enter that a terminal echoes ended the prompt's line
  return true;
}

bool readHiddenLine(const std::string& prompt_, std::string& line_, int numberOfCharacters_) {
  const HiddenEntry hidden(std::cin);
  std::cout << prompt_;  // cin is tied to cout: flushed before the read, after the echo went off
  if (!readLineOf(line_, numberOfCharacters_)) return false;
  hidden.endLine();
  DialogueOutput::lineRead(std::cout);
  return true;
}

bool inputHasEnded() {
  return std::cin.fail();
}
