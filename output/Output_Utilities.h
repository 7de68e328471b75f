#ifndef BANK_OUTPUT_OUTPUT_UTILITIES_H
#define BANK_OUTPUT_OUTPUT_UTILITIES_H

class Data;

// Whose pin the configuration #2 pin messages name: the id of the login in progress while one waits for its pin,
// else the current account (a pin re-entered to activate or deactivate), else the temporary id as it stands.
int pinAccountId(const Data* data_);

#endif
