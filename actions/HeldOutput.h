#ifndef BANK_ACTIONS_HELD_OUTPUT_H
#define BANK_ACTIONS_HELD_OUTPUT_H

#include <ios>
#include <streambuf>
#include <string>
#include <vector>

// What a change to the account prints while it holds the account file's lock: standard output from our start, and
// standard error from holdErrors() to releaseErrors(), kept in the order they were written until show() writes each
// piece to its own stream in that order, as they would have come without us. So nothing that reads our output (a
// terminal stopped at Ctrl-S, a pipe that nobody reads) can keep the lock from other programs, and what the user sees
// of a change comes once the change is on the disk. Both streams are put back as they were however we end.
class HeldOutput {
 public:
  HeldOutput();
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  void holdErrors();
  void releaseErrors();  // what is told from now on goes out at once: a failed write, before the change's text
  // Throws std::bad_alloc where a piece could not be held for want of memory: then nothing is shown.
  void show();

 private:
  struct Piece {
    bool isError;
    std::string text;
  };
  // One stream's end of the held pieces.
  class Recorder : public std::streambuf {
   public:
    Recorder(std::vector<Piece>& pieces_, bool isError_) : _pieces(pieces_), _isError(isError_) {}

   protected:
    int_type overflow(int_type c_) override;
    std::streamsize xsputn(const char* text_, std::streamsize count_) override;

   private:
    std::vector<Piece>& _pieces;
    const bool _isError;
  };
  // A stream as it was before we held it.
  struct Shown {
    std::streambuf* buffer = nullptr;
    std::ios::iostate state = std::ios::goodbit;
  };

  static void hold(std::ostream& stream_, Recorder& recorder_, Shown& shown_);
  void putBack(std::ostream& stream_, Shown& shown_);

  std::vector<Piece> _pieces;
  Recorder _output;
  Recorder _errors;
  Shown _shownOutput;
  Shown _shownErrors;  // no buffer while standard error goes out at once
  bool _lost;          // a stream that we held failed: memory ran out, and part of the text is gone
};

#endif  // BANK_ACTIONS_HELD_OUTPUT_H
