// Windows only: what the program makes of a path that the C++ library we build with knows less of, and where the
// system answers otherwise than wine does: a root, which Windows refuses to make, and a path past MAX_PATH, which
// Windows takes only in its own form (\\?\...).
#include "data/SystemPath_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "data/SystemText.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SystemPathWindowsTest, ARootIsAFolderThatIsThereAndNoOtherFolderIsWhereItsMakingWasRefused) {
  struct Case {
    const wchar_t* path;
    bool root;
  };
  const Case cases[] = {
      {L"D:\\", true},
      {L"D:/", true},
      {L"\\\\server\\share", true},
      {L"\\\\server\\share\\", true},
      {L"\\\\server", true},
      {L"\\\\?\\D:\\", true},
      {L"\\\\?\\UNC\\server\\share", true},
      {L"D:\\bank", false},
      {L"\\\\server\\share\\bank", false},
      {L"\\\\?\\D:\\bank", false},
      {L"\\\\?\\UNC\\server\\share\\bank", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pathText(c.path));
    EXPECT_EQ(c.root, isRootFolder(c.path));
    // What CreateDirectoryW answers at a drive's root on Windows (wine answers ERROR_ALREADY_EXISTS), and at one of
    // a drive or a share that is not there.
    EXPECT_EQ(c.root, folderIsThere(c.path, ERROR_ACCESS_DENIED));
    EXPECT_EQ(c.root, folderIsThere(c.path, ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(folderIsThere(c.path, ERROR_ALREADY_EXISTS));
  }
}

// Windows' calls take a path of MAX_PATH (260) characters at most, or one in the system's own form of any length,
// which the system takes as it is: absolute, with backslashes and no "." or "..".
TEST(SystemPathWindowsTest, APathPastMaxPathIsHandedToTheCallsInTheSystemsOwnFormFromTheAbsolutePath) {
  const std::wstring names(300, L'n');
  struct Case {
    const char* what;
    std::wstring path;
    std::wstring callable;
  };
  const Case cases[] = {
      {"short", L"C:\\bank\\Bank_Accounts.bin", L"C:\\bank\\Bank_Accounts.bin"},
      {"long, on a drive", L"C:\\" + names + L"\\b", L"\\\\?\\C:\\" + names + L"\\b"},
      {"long, with slashes and dots", L"C:/" + names + L"/./x/../b", L"\\\\?\\C:\\" + names + L"\\b"},
      {"long, on a share", L"\\\\server\\share\\" + names, L"\\\\?\\UNC\\server\\share\\" + names},
      {"long, in the system's own form", L"\\\\?\\C:\\" + names, L"\\\\?\\C:\\" + names},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pathText(c.callable), pathText(callablePath(c.path)));
  }
}

// A session of writes and reads in an account folder whose path is past MAX_PATH, made by the first write with its
// parents.
TEST(SystemPathWindowsTest, AnAccountFolderPastMaxPathIsMadeWrittenAndRead) {
  const TempFolder scratch;
  const std::filesystem::path folder = scratch.path() / std::wstring(150, L'a') / std::wstring(150, L'b');
  ASSERT_GT(folder.native().size(), static_cast<std::size_t>(MAX_PATH));
  const ScopedEnvironment environment({{"BANK_DIR", pathText(folder)}});
  const ErrorCapture errors;
  {
    AccountFile file;
    file.setFileDrive("C:\\");
    file.setFileDirectory("Temp\\");
    file.setFileName("Bank_Accounts.bin");
    file.setAccountInfo(std::make_shared<AccountInfo>(1234, 7, 500));
    EXPECT_TRUE(file.writeAccountInfoToFile());
    EXPECT_TRUE(file.loadAccountInfoFromFile(7));
    EXPECT_EQ(500, file.getAccountInfo()->getB());
  }
  EXPECT_EQ("", errors.text());
  const std::wstring made = L"\\\\?\\" + folder.native();
  EXPECT_TRUE(::DeleteFileW((made + L"\\Bank_Accounts.bin").c_str()));
  // The C++ library we build with removes no folder past MAX_PATH: the test's scratch folder would stay.
  EXPECT_TRUE(::RemoveDirectoryW(made.c_str()));
  EXPECT_TRUE(::RemoveDirectoryW(made.substr(0, made.size() - 151).c_str()));
}

}  // namespace
