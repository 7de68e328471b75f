#ifndef BANK_ACTIONS_ACTION_UTILITIES_H
#define BANK_ACTIONS_ACTION_UTILITIES_H

class Data;
class MDA_EFSM;

// Reads the current account afresh, as each choice of the account menu does before it is carried out. When another
// program has written the account since this session last read or wrote it, the machine takes the state that a login
// would give the account now, through its account_changed event, and a move is told on standard error. True when
// the session's state moved. A program alone on its file never moves this way: what it last wrote is what it finds.
bool followCurrentAccount(Data* data_, MDA_EFSM* M_);

#endif  // BANK_ACTIONS_ACTION_UTILITIES_H
