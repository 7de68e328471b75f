#ifndef BANK_UI_CONSOLE_READ_WINDOWS_H
#define BANK_UI_CONSOLE_READ_WINDOWS_H

// On Windows, what one finished read of standard input means, from what it gave: got_ bytes and the error it set
// (ERROR_SUCCESS when it succeeded), of a console or of a pipe or a file, and whether a signal was caught by then.
// A console answers a line that begins with Ctrl-Z with no byte, and so it answers a line that Ctrl-C cut short,
// whose signal Windows tells us on a thread of its own: no byte and no signal is the end of the input.
enum class ReadMeaning {
  bytes,  // got_ bytes to take
  ended,  // the end of the input
  again,  // nothing yet: we wait again, for the signal or for input
  failed  // a standard input we can no longer read
};
ReadMeaning meaningOfRead(bool console_, unsigned long got_, unsigned long error_, bool signalCaught_);

#endif  // BANK_UI_CONSOLE_READ_WINDOWS_H
