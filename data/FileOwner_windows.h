#ifndef BANK_DATA_FILE_OWNER_WINDOWS_H
#define BANK_DATA_FILE_OWNER_WINDOWS_H

#include <windows.h>

#include <string>
#include <vector>

// On Windows, whose account file we take: as on POSIX systems, one that another user owns is refused, since another
// user may have left it, for everyone to read, in a folder where every signed-in user may create files (C:\Temp). We
// take a file that the user we run as owns, or, for a program running elevated, the Administrators group, which
// Windows makes the owner of what such a program creates. Folders are not checked: C:\Temp is often an
// administrator's. A file we take that lets other users in is made private (keepToOwner, OwnerOnlyAccess_windows.h).

// Why we refuse a file that owner_ owns, when we run as user_ (elevated_: with an administrator's rights); empty when
// we take it. A file system that keeps no owner gives none (null), which is nothing to refuse.
std::string ownerRefusal(PSID owner_, PSID user_, bool elevated_);
// The same for the file open at file_ and the user this process runs as; the system's words when it cannot tell.
std::string ownerRefusalOf(HANDLE file_);
// Whether the access list acl_ of a file that owner_ owns lets anyone in but its owner, the user we run as (user_) and
// the system's own account; no list at all lets everyone in. What it grants only to what a folder makes in it, and
// what it denies, lets no one in.
bool letsOthersIn(const ACL* acl_, PSID owner_, PSID user_);
// What GetTokenInformation tells of token_ (a TOKEN_USER for TokenUser); empty when it fails, with its last error set.
std::vector<unsigned char> tokenInformation(HANDLE token_, TOKEN_INFORMATION_CLASS what_);

#endif  // BANK_DATA_FILE_OWNER_WINDOWS_H
