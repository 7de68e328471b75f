/*
 * Supplies the destructor body that derived account openings call last.
 */
#include "actions/open_account_a.h"

open_account_a::~open_account_a() = default;
