/*
 * Builds a security descriptor that grants only the user named in the process token read, write
 * and delete, and puts the same access list on an existing file that lets others in. The
 * constructor stops at its first failure and keeps the reason, after which attributes() gives
 * null; keepToOwner checks for that before it uses the list or the user.
 */
#include "data/OwnerOnlyAccess_windows.h"

#include <aclapi.h>

#include "data/FileOwner_windows.h"
#include "data/LocalMemory_windows.h"
#include "data/SystemText.h"

OwnerOnlyAccess::OwnerOnlyAccess() : _descriptor{}, _attributes{} {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    fail(lastSystemError());
    return;
  }
  _user = tokenInformation(token, TokenUser);
  const bool gotUser = !_user.empty();
  // The reason is taken before CloseHandle, which may replace the last error.
  if (!gotUser) fail(lastSystemError());
  ::CloseHandle(token);
  if (!gotUser) return;
  PSID user = reinterpret_cast<TOKEN_USER*>(_user.data())->User.Sid;
  // ACCESS_ALLOWED_ACE already counts the first 4 bytes of the SID, so a 28-byte SID gets 8 + 12 +
  // 28 = 48 bytes and fills 44.
  _acl.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(user));
  ACL* acl = reinterpret_cast<ACL*>(_acl.data());
  constexpr DWORD rights = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;  // DELETE: the owner may remove it
  const bool made = ::InitializeAcl(acl, static_cast<DWORD>(_acl.size()), ACL_REVISION) &&
                    ::AddAccessAllowedAce(acl, ACL_REVISION, rights, user) &&
                    ::InitializeSecurityDescriptor(&_descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                    ::SetSecurityDescriptorDacl(&_descriptor, TRUE, acl, FALSE) &&
                    ::SetSecurityDescriptorControl(&_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  if (!made) {
    fail(lastSystemError());
    return;
  }
  // The attributes point to _descriptor, and that to the buffer of _acl, so they hold only as long
  // as this object does.
  _attributes = {sizeof(SECURITY_ATTRIBUTES), &_descriptor, FALSE};
}

bool OwnerOnlyAccess::fail(const std::string& reason_) {
  if (_failure.empty()) _failure = "cannot make it for its owner alone: " + reason_;
  return false;
}

std::string keepToOwner(HANDLE file_, bool& madePrivate_) {
  PSID owner = nullptr;
  ACL* acl = nullptr;
  LocalMemory<void> descriptor;  // what owner and acl point into
  const DWORD read = ::GetSecurityInfo(file_, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                       &owner, nullptr, &acl, nullptr, descriptor.out());
  // GetSecurityInfo returns its error instead of setting the last one, so we set it for
  // lastSystemError.
  if (read != ERROR_SUCCESS) {
    ::SetLastError(read);
    return lastSystemError();
  }
  // A file system that keeps no owner keeps no rights either: there are none to change.
  if (owner == nullptr) return "";
  OwnerOnlyAccess access;
  if (access.attributes() == nullptr) return access.failure();
  if (!letsOthersIn(acl, owner, access.user())) return "";
  // Generic read and write rights do not include WRITE_DAC, which changing the list needs. Sharing
  // everything keeps handles already open from blocking this one.
  const HANDLE changer =
      ::ReOpenFile(file_, READ_CONTROL | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
  if (changer == INVALID_HANDLE_VALUE) return "open to other users, and cannot be made private: " + lastSystemError();
  // Without the protected flag, entries inherited from the folder would stay in force beside ours.
  const DWORD changed =
      ::SetSecurityInfo(changer, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                        nullptr, nullptr, access.list(), nullptr);
  ::CloseHandle(changer);
  if (changed != ERROR_SUCCESS) {
    ::SetLastError(changed);
    return "open to other users, and cannot be made private: " + lastSystemError();
  }
  madePrivate_ = true;
  return "";
}
