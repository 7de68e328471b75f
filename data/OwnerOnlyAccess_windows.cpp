#include "data/OwnerOnlyAccess_windows.h"

#include "data/FileOwner_windows.h"
#include "data/SystemText.h"

OwnerOnlyAccess::OwnerOnlyAccess() : _descriptor{}, _attributes{} {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    fail(lastSystemError());
    return;
  }
  _user = tokenInformation(token, TokenUser);
  const bool gotUser = !_user.empty();
  if (!gotUser) fail(lastSystemError());
  ::CloseHandle(token);
  if (!gotUser) return;
  PSID user = reinterpret_cast<TOKEN_USER*>(_user.data())->User.Sid;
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
  _attributes = {sizeof(SECURITY_ATTRIBUTES), &_descriptor, FALSE};
}

bool OwnerOnlyAccess::fail(const std::string& reason_) {
  if (_failure.empty()) _failure = "cannot make it for its owner alone: " + reason_;
  return false;
}
