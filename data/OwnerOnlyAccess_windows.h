#ifndef BANK_DATA_OWNER_ONLY_ACCESS_WINDOWS_H
#define BANK_DATA_OWNER_ONLY_ACCESS_WINDOWS_H

#include <windows.h>

#include <string>
#include <vector>

// On Windows, the rights that a file we create gets: read and write for the user who runs us and for no one else,
// none inherited from its folder (a protected DACL), as mode 0600 gives on POSIX systems. A drive's Temp folder
// usually takes its rights from the drive, where every signed-in user may read what others make.
class OwnerOnlyAccess {
 public:
  OwnerOnlyAccess();
  OwnerOnlyAccess(const OwnerOnlyAccess&) = delete;
  OwnerOnlyAccess& operator=(const OwnerOnlyAccess&) = delete;

  // For CreateFileW; null when they could not be made, and failure() tells why.
  SECURITY_ATTRIBUTES* attributes() { return _failure.empty() ? &_attributes : nullptr; }
  const std::string& failure() const { return _failure; }
  // While attributes() gives some: the list itself, and the user it names.
  ACL* list() { return reinterpret_cast<ACL*>(_acl.data()); }
  PSID user() { return reinterpret_cast<TOKEN_USER*>(_user.data())->User.Sid; }

 private:
  bool fail(const std::string& reason_);  // always false

  std::vector<unsigned char> _user;  // a TOKEN_USER, whose SID the ACL names
  std::vector<unsigned char> _acl;
  SECURITY_DESCRIPTOR _descriptor;
  SECURITY_ATTRIBUTES _attributes;
  std::string _failure;
};

// An existing file that lets others in, open at file_, gets the rights of a file we make, through a second handle on
// the same file rather than its name, which may lead to another by now. Sets madePrivate_ when it did; the reason
// when it could not read or change the rights.
std::string keepToOwner(HANDLE file_, bool& madePrivate_);

#endif  // BANK_DATA_OWNER_ONLY_ACCESS_WINDOWS_H
