/*
 * Judges whether a file belongs to the user running the process, and whether an access list admits
 * anyone else. ownerRefusalOf gathers the user, the elevation and the file's owner from Windows
 * and leaves the verdict to ownerRefusal; an empty string means no objection, other text gives the
 * reason. letsOthersIn works alone, on a list its caller supplies.
 */
#include "data/FileOwner_windows.h"

#include <aclapi.h>

#include "data/LocalMemory_windows.h"
#include "data/SystemText.h"

namespace {

// The process's token, closed when it goes.
class ProcessToken {
 public:
  ProcessToken() : _token(nullptr) {
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &_token)) _token = nullptr;
  }
  ~ProcessToken() {
    if (_token != nullptr) ::CloseHandle(_token);
  }
  ProcessToken(const ProcessToken&) = delete;
  ProcessToken& operator=(const ProcessToken&) = delete;

  HANDLE handle() const { return _token; }

 private:
  HANDLE _token;
};

// GetSecurityInfo returns its error code instead of setting the last error, so the code is put
// there for lastSystemError to find.
std::string systemReason(DWORD error_) {
  ::SetLastError(error_);
  return lastSystemError();
}

}  // namespace

std::string ownerRefusal(PSID owner_, PSID user_, bool elevated_) {
  if (owner_ == nullptr || ::EqualSid(owner_, user_)) return "";
  // Files that an elevated administrator creates may be owned by the Administrators group rather
  // than by the user.
  if (elevated_ && ::IsWellKnownSid(owner_, WinBuiltinAdministratorsSid)) return "";
  return "owned by another user";
}

std::string ownerRefusalOf(HANDLE file_) {
  const ProcessToken token;
  if (token.handle() == nullptr) return lastSystemError();
  const std::vector<unsigned char> user = tokenInformation(token.handle(), TokenUser);
  if (user.empty()) return lastSystemError();
  const std::vector<unsigned char> elevation = tokenInformation(token.handle(), TokenElevation);
  // Where the elevation cannot be read, the process counts as not elevated, which is the stricter
  // case.
  const bool elevated = elevation.size() >= sizeof(TOKEN_ELEVATION) &&
                        reinterpret_cast<const TOKEN_ELEVATION*>(elevation.data())->TokenIsElevated != 0;
  PSID owner = nullptr;
  LocalMemory<void> descriptor;  // what owner points into
  const DWORD error = ::GetSecurityInfo(file_, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                        nullptr, descriptor.out());
  if (error != ERROR_SUCCESS) return systemReason(error);
  // User.Sid points into the user buffer, which therefore has to live until this call returns.
  return ownerRefusal(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, elevated);
}

bool letsOthersIn(const ACL* acl_, PSID owner_, PSID user_) {
  // A null list grants everyone full access, while an empty one grants nobody any and falls
  // through to false.
  if (acl_ == nullptr) return true;
  for (DWORD i = 0; i < acl_->AceCount; ++i) {
    void* entry = nullptr;
    if (!::GetAce(const_cast<ACL*>(acl_), i, &entry)) return true;  // what we cannot read we take for open
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    // Inherit-only entries do not apply to the object itself, and a denying entry lets nobody in.
    if ((header->AceFlags & INHERIT_ONLY_ACE) != 0 || header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return true;  // one of a kind that files do not use
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    const bool ours = (owner_ != nullptr && ::EqualSid(sid, owner_)) || ::EqualSid(sid, user_) ||
                      ::IsWellKnownSid(sid, WinLocalSystemSid) || ::IsWellKnownSid(sid, WinCreatorOwnerRightsSid);
    if (!ours && allowed->Mask != 0) return true;
  }
  return false;
}

std::vector<unsigned char> tokenInformation(HANDLE token_, TOKEN_INFORMATION_CLASS what_) {
  DWORD size = 0;
  ::GetTokenInformation(token_, what_, nullptr, 0, &size);  // fails, and says how much room it takes
  std::vector<unsigned char> information(size);
  // An empty vector stands for failure in either call, and callers test for it before they read
  // the data.
  if (size == 0 || !::GetTokenInformation(token_, what_, information.data(), size, &size)) return {};
  return information;
}
