#ifndef BANK_UI_DIALOGUE_OUTPUT_H
#define BANK_UI_DIALOGUE_OUTPUT_H

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Standard output as the dialogue writes it: while we live, everything stream_ writes passes through us, at once, to
// the buffer it had before (the system's, or the console's of a ConsoleOutput), whatever buffer a part of the program
// puts in our place for a while and writes through later.
//
// The first write that fails we tell on errors_, once, naming standard output and the system's reason; from then on
// we take nothing more, as an output that is closed takes nothing, and the session goes on. A pipe that nobody reads
// any more we do not tell: where the system has signals, SIGPIPE has ended the program already.
//
// We also know the dialogue's unfinished line (a prompt), so that a line of errors_ (a trace line) never breaks into
// it: such a line waits until the dialogue's line ends or the input's Enter ends it, and the line can be shown again
// after a stop.
class DialogueOutput : public std::streambuf {
 public:
  DialogueOutput(std::ostream& stream_, std::ostream& errors_);
  ~DialogueOutput() override;  // writes what waits, and gives stream_ back its own buffer
  DialogueOutput(const DialogueOutput&) = delete;
  DialogueOutput& operator=(const DialogueOutput&) = delete;

  // Writes line_ and a line end to out_ at the start of a line of the dialogue: at once where the dialogue's line has
  // ended, else once it ends.
  void writeAtLineStart(std::ostream& out_, const std::string& line_);
  // A line was read: the Enter that ended it ended the dialogue's line on the terminal as well. Nothing where stream_
  // does not write through a DialogueOutput.
  static void lineRead(std::ostream& stream_);
  // Writes the unfinished line again, on a line of its own, after a stop has let the shell write over it.
  void showLineAgain();
  // Flushes stream_ and writes what waits: true when every write to standard output went through.
  bool finish();

 protected:
  int_type overflow(int_type c_) override;
  std::streamsize xsputn(const char* text_, std::streamsize count_) override;
  int sync() override;

 private:
  std::size_t put(const char* text_, std::size_t count_);  // what went out
  void follow(std::string_view text_);                     // keeps _line as text_ goes out
  void fail();                                             // a write has failed: we tell it, once
  void writeWaiting();                                     // where the line has ended

  std::ostream& _stream;
  std::ostream& _errors;
  std::streambuf* const _next;
  std::string _line;  // the dialogue's unfinished line; empty at the start of a line
  std::vector<std::pair<std::ostream*, std::string>> _waiting;
  bool _closed = false;  // a write has failed: nothing more goes out
  bool _told = false;    // and we have told it
  bool _writingWaiting = false;
};

#endif  // BANK_UI_DIALOGUE_OUTPUT_H
