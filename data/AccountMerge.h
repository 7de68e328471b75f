#ifndef BANK_DATA_ACCOUNT_MERGE_H
#define BANK_DATA_ACCOUNT_MERGE_H

#include <optional>

#include "data/AccountBlock.h"

// Two programs' changes to one account, brought together as a database's `UPDATE ... SET balance = balance + x` does:
// base_ is what the file held when this program last read or wrote the account, theirs_ what it holds now, mine_ what
// this program has made of base_ since.

// mine_'s changes applied to theirs_: the balance moves by as much as mine_ moved it from base_, and a flag that mine_
// changed takes its value. The id and the pin are theirs_: no session changes them. Where minBalance_ is given and
// theirs_ moved the balance or the overdrawn flag since base_, the two may no longer agree, and the merged flag follows
// the merged balance: set below minBalance_, clear at or above it. None when the balance would leave the range of an
// int.
std::optional<AccountBlock> mergeAccount(const AccountBlock& base_, const AccountBlock& theirs_,
                                         const AccountBlock& mine_, std::optional<int> minBalance_ = std::nullopt);
// Whether another program has written the block since base_: it holds another balance or other flags. The whole block,
// not only the flags: another program may clear the overdrawn flag and set it again, and then only the balance shows
// that it acted.
bool writtenSince(const AccountBlock& base_, const AccountBlock& theirs_);

#endif  // BANK_DATA_ACCOUNT_MERGE_H
