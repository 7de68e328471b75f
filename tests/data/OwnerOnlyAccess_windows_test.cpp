// Windows only: the rights a file we make gets, read from the security descriptor we hand to CreateFileW. Wine keeps
// no rights on its files, so this is where they are seen.
#include "data/OwnerOnlyAccess_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

// The user whose token the process runs with, as a TOKEN_USER.
std::vector<unsigned char> tokenUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> user(size);
  if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
  ::CloseHandle(token);
  return user;
}

TEST(OwnerOnlyAccessTest, OneProtectedAllowEntryGivesTheUserWhoRunsUsReadAndWriteAndNobodyElseAnything) {
  OwnerOnlyAccess access;
  ASSERT_EQ("", access.failure());
  SECURITY_ATTRIBUTES* attributes = access.attributes();
  ASSERT_NE(nullptr, attributes);
  EXPECT_EQ(sizeof(SECURITY_ATTRIBUTES), attributes->nLength);
  EXPECT_FALSE(attributes->bInheritHandle);  // a program we start gets no handle of the file
  PSECURITY_DESCRIPTOR descriptor = attributes->lpSecurityDescriptor;
  ASSERT_NE(nullptr, descriptor);
  EXPECT_TRUE(::IsValidSecurityDescriptor(descriptor));

  // Protected: nothing is inherited from the folder, where every signed-in user may read.
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(::GetSecurityDescriptorControl(descriptor, &control, &revision));
  EXPECT_NE(0, control & SE_DACL_PROTECTED);

  BOOL present = FALSE;
  BOOL defaulted = TRUE;
  ACL* acl = nullptr;
  ASSERT_TRUE(::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted));
  ASSERT_TRUE(present);
  EXPECT_FALSE(defaulted);
  ASSERT_NE(nullptr, acl);  // a null DACL would let everyone in
  ASSERT_EQ(1u, acl->AceCount);
  void* entry = nullptr;
  ASSERT_TRUE(::GetAce(acl, 0, &entry));
  const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
  EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, allowed->Header.AceType);
  constexpr DWORD readAndWrite = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
  EXPECT_EQ(readAndWrite, allowed->Mask & readAndWrite);

  std::vector<unsigned char> user = tokenUser();
  ASSERT_FALSE(user.empty());
  PSID entrySid = const_cast<DWORD*>(&allowed->SidStart);
  EXPECT_TRUE(::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, entrySid));
}

}  // namespace
