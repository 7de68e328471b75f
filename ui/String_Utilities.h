#ifndef BANK_UI_STRING_UTILITIES_H
#define BANK_UI_STRING_UTILITIES_H

#include <string>

// Reading a line and telling whether a text is a number: shared by the console and the actions that ask for a pin.

bool setBoolean(int intVersion);
bool isInteger(const char* value);
// The value of an optionally signed decimal integer; -1 for any other text and for values outside int.
int strToInt(std::string stringValue);

// Reads one line from standard input into line_, keeping at most numberOfCharacters_ - 1 characters: the rest of
// an over-long line is dropped, and carriage returns and line feeds are removed wherever they stand.
// Returns false, with line_ empty, once standard input has ended or failed; it never waits after that.
// The Enter that ends the line ends the prompt's line on a terminal: what waits for a line start of the dialogue
// (DialogueOutput) follows it.
bool readLine(std::string& line_, int numberOfCharacters_);
// As readLine, for a pin: prompt_ is printed once a terminal at standard input has stopped showing what is typed,
// and the terminal shows the line end itself (HiddenEntry). Elsewhere it is readLine after the prompt.
bool readHiddenLine(const std::string& prompt_, std::string& line_, int numberOfCharacters_);
// True once a read has found standard input ended or failed, with no line for it; a last line that the end of input
// ends is still a line.
bool inputHasEnded();

#endif  // BANK_UI_STRING_UTILITIES_H
