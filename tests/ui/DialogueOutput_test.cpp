// Standard output as the dialogue writes it: a failed write told once, whatever buffer the stream writes through
// meanwhile, and the error stream's lines kept out of an unfinished line of the dialogue.
#include "ui/DialogueOutput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "tests/support/SystemReasons.h"

namespace {

// What a device shows, in the order the dialogue and the error stream reach it.
class SharedScreen {
 public:
  // A device that shows what it is given, unbuffered, until it refuses every write and flush as a full disk or a
  // closed pipe refuses them, leaving the system's last error as they do.
  class Device : public std::streambuf {
   public:
    enum class Refusal { none, diskFull, pipeClosed };
    explicit Device(std::string& shown_) : _shown(shown_) {}
    void refuse(Refusal refusal_) { _refusal = refusal_; }

   protected:
    int_type overflow(int_type c_) override {
      if (!take()) return traits_type::eof();
      _shown += traits_type::to_char_type(c_);
      return c_;
    }
    std::streamsize xsputn(const char* text_, std::streamsize count_) override {
      if (!take()) return 0;
      _shown.append(text_, static_cast<std::size_t>(count_));
      return count_;
    }
    int sync() override { return take() ? 0 : -1; }

   private:
    bool take() const {
      if (_refusal == Refusal::diskFull) diskFull();
      if (_refusal == Refusal::pipeClosed) pipeClosed();
      return _refusal == Refusal::none;
    }

    std::string& _shown;
    Refusal _refusal = Refusal::none;
  };

  std::string shown;
  Device output{shown};
  Device errorDevice{shown};
  std::ostream stream{&output};
  std::ostream errors{&errorDevice};
};

class DialogueOutputTest : public ::testing::Test {
 protected:
  SharedScreen _screen;
  std::ostream& _out = _screen.stream;
  DialogueOutput _dialogue{_screen.stream, _screen.errors};
};

using DeviceRefusal = SharedScreen::Device::Refusal;

TEST_F(DialogueOutputTest, AFailedWriteIsToldOnceAndNothingGoesOutAfterIt) {
  const std::string told = "bank: cannot write standard output: " + diskFull() + "\n";
  _out << "first" << std::endl;
  _screen.output.refuse(DeviceRefusal::diskFull);
  _out << "second" << std::endl << "third" << std::endl;
  _screen.output.refuse(DeviceRefusal::none);  // the disk has room again: the output stays closed, as told
  _out.clear();
  _out << "fourth" << std::endl;
  EXPECT_FALSE(_dialogue.finish());
  EXPECT_EQ("first\n" + told, _screen.shown);
}

// A part of the program may hold what it prints in a buffer of its own, put in our place for a while, and write it
// through the stream later, or leave the stream writing through another buffer at the end: a failure is told either
// way, once.
TEST_F(DialogueOutputTest, AFailureIsToldWhateverBufferTheStreamWritesThrough) {
  const std::string told = "bank: cannot write standard output: " + diskFull() + "\n";
  std::stringbuf held;
  std::streambuf* const ours = _out.rdbuf(&held);
  _out << "held" << std::endl;
  _screen.output.refuse(DeviceRefusal::diskFull);
  _out.rdbuf(ours);
  _out << held.str() << std::flush;
  _out << "after" << std::endl;
  EXPECT_FALSE(_dialogue.finish());
  EXPECT_EQ(told, _screen.shown);

  SharedScreen other;
  DialogueOutput dialogue(other.stream, other.errors);
  other.stream << "ours" << std::endl;
  std::string elsewhere;
  SharedScreen::Device another(elsewhere);
  other.stream.rdbuf(&another);
  another.refuse(DeviceRefusal::diskFull);
  other.stream << "theirs" << std::endl;
  EXPECT_FALSE(dialogue.finish());
  EXPECT_EQ("ours\n" + told, other.shown);
}

// Where the system has signals, SIGPIPE has ended the program before it can see the failure; elsewhere the program
// goes on as it does without an output.
TEST_F(DialogueOutputTest, APipeThatNobodyReadsIsNotTold) {
  _out << "first" << std::endl;
  _screen.output.refuse(DeviceRefusal::pipeClosed);
  _out << "second" << std::endl;
  EXPECT_TRUE(_dialogue.finish());
  EXPECT_EQ("first\n", _screen.shown);
}

TEST_F(DialogueOutputTest, AnErrorLineWaitsUntilTheDialoguesLineEndsOrIsAnswered) {
  _dialogue.writeAtLineStart(_screen.errors, "at once");
  _out << "Enter pin";
  _dialogue.writeAtLineStart(_screen.errors, "after the answer");
  _out << ": " << std::flush;
  EXPECT_EQ("at once\nEnter pin: ", _screen.shown);
  DialogueOutput::lineRead(_out);
  _dialogue.writeAtLineStart(_screen.errors, "before the next prompt");
  EXPECT_EQ("at once\nEnter pin: after the answer\nbefore the next prompt\n", _screen.shown)
      << "the Enter typed ended the prompt's line";

  _screen.shown.clear();
  _out << "Enter amount: ";
  _dialogue.writeAtLineStart(_screen.errors, "after the line end");
  _out << "refused\nnext: " << std::flush;
  _dialogue.writeAtLineStart(_screen.errors, "at the end");
  EXPECT_TRUE(_dialogue.finish());
  EXPECT_EQ("Enter amount: refused\nafter the line end\nnext: at the end\n", _screen.shown);
}

// After a stop the prompt shows again on a line of its own; the dialogue's own line is still the one it was.
TEST_F(DialogueOutputTest, TheUnfinishedLineShowsAgainOnALineOfItsOwn) {
  _out << "menu" << std::endl << "> " << std::flush;
  _dialogue.showLineAgain();
  _dialogue.writeAtLineStart(_screen.errors, "after the answer");
  EXPECT_EQ("menu\n> \n> ", _screen.shown);
  DialogueOutput::lineRead(_out);
  _out << "done" << std::endl;
  _dialogue.showLineAgain();
  EXPECT_EQ("menu\n> \n> after the answer\ndone\n", _screen.shown) << "no line waits to show again";
}

}  // namespace
