#ifndef BANK_ACTIONS_ACCOUNT_CHANGE_H
#define BANK_ACTIONS_ACCOUNT_CHANGE_H

#include <optional>

#include "actions/HeldOutput.h"

class Data;
class MDA_EFSM;

// One change to the current account, as one transaction on the account file, for as long as we live: we take the
// file's exclusive lock and read the account afresh, the machine decides on that read, and when we end, the account is
// written once, where the change flagged it, and synced, and the lock is let go. Only then is shown what was printed
// meanwhile (HeldOutput): what the user sees is on the disk, and no reader of our output can keep the lock from other
// programs.
// Every line a choice needs is typed before one begins. A change begun inside another is part of that one.
// An exception that leaves the change (memory that ran out) lets go of the lock and shows nothing of it: what it
// flagged stays flagged, for logout to try.
class AccountChange {
 public:
  // The session then follows what another program did to the account, as every choice of the account menu does
  // (followCurrentAccount).
  AccountChange(Data* data_, MDA_EFSM* M_);
  // The record alone takes what the file holds: a login's pin derives the state from it.
  explicit AccountChange(Data* data_);
  // The write may run out of memory too: that leaves here, and its text is never shown.
  ~AccountChange() noexcept(false);
  AccountChange(const AccountChange&) = delete;
  AccountChange& operator=(const AccountChange&) = delete;

  // The session was told to end before the change could begin (while we waited for another program's lock, say):
  // nothing is to be done, and nothing more shown.
  bool isEnded() const { return _ended; }
  // The fresh read moved the session into another state.
  bool hasMoved() const { return _moved; }

 private:
  void begin(MDA_EFSM* M_);

  Data* _data;
  const bool _isOutermost;
  const int _uncaughtBefore;  // exceptions already in flight when we began
  bool _ended;
  bool _moved;
  std::optional<HeldOutput> _output;  // the outermost change's alone
};

#endif  // BANK_ACTIONS_ACCOUNT_CHANGE_H
