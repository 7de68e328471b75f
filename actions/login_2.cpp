/*
 * Sends each id straight to the file lookup, without asking memory first.
 */
#include "actions/login_2.h"

bool login_2::login(int y_, Data* data_, MDA_EFSM* M_) {
  return loginFromFile(y_, data_, M_);
}
