// Windows only: what a handle's attributes and type make us refuse, for a file and for a folder.
#include "data/Refusal_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Feeds made-up attribute and type values straight to refusalOf, so no link, pipe or device has to
// exist on the disk, and compares the reason it returns with the expected text.
TEST(RefusalTest, AReparsePointOrTheWrongKindIsRefusedAndEveryPlainFileOrFolderTaken) {
  struct Case {
    const char* what;
    DWORD attributes;
    DWORD type;  // GetFileType's
    bool folder;
    // Empty when the handle is to be accepted; otherwise the exact wording, so rewording a refusal
    // breaks its rows here.
    std::string reason;
  };
  constexpr DWORD link = FILE_ATTRIBUTE_REPARSE_POINT;
  constexpr DWORD directory = FILE_ATTRIBUTE_DIRECTORY;
  // The link reason must win over a wrong kind: link | directory with folder false also fails as a
  // file, yet expects "a symbolic link or junction", not "not a regular file".
  const Case cases[] = {
      {"a link at a file's name", link | FILE_ATTRIBUTE_ARCHIVE, FILE_TYPE_DISK, false, "a symbolic link or junction"},
      {"a junction at a file's name", link | directory, FILE_TYPE_DISK, false, "a symbolic link or junction"},
      {"a junction at a folder's name", link | directory, FILE_TYPE_DISK, true, "a symbolic link or junction"},
      {"a link to a file at a folder's name", link, FILE_TYPE_DISK, true, "a symbolic link or junction"},
      {"a folder where a file is wanted", directory, FILE_TYPE_DISK, false, "not a regular file"},
      {"a pipe", FILE_ATTRIBUTE_NORMAL, FILE_TYPE_PIPE, false, "not a regular file"},
      {"a device", FILE_ATTRIBUTE_NORMAL, FILE_TYPE_CHAR, false, "not a regular file"},
      {"a kind the system cannot tell", FILE_ATTRIBUTE_NORMAL, FILE_TYPE_UNKNOWN, false, "not a regular file"},
      {"a file where a folder is wanted", FILE_ATTRIBUTE_ARCHIVE, FILE_TYPE_DISK, true, "not a folder"},
      {"a plain file", FILE_ATTRIBUTE_NORMAL, FILE_TYPE_DISK, false, ""},
      {"a file read-only, hidden and not indexed",
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_ARCHIVE,
       FILE_TYPE_DISK, false, ""},
      {"a plain folder", directory, FILE_TYPE_DISK, true, ""},
      {"a hidden system folder", directory | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, FILE_TYPE_DISK, true, ""},
  };
  for (const Case& c : cases) {
    // Several rows expect the same reason, so the values alone would not tell which one failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reason, refusalOf(c.attributes, c.type, c.folder));
  }
}

}  // namespace
