#ifndef BANK_TESTS_DATA_ACCOUNT_FOLDER_TEST_H
#define BANK_TESTS_DATA_ACCOUNT_FOLDER_TEST_H

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountFolder.h"
#include "data/AccountInfo.h"
#include "data/SafeFolder.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

// An environment as a test gives it, from name to value; a name it lacks is unset.
using FolderEnvironment = std::map<std::string, std::string>;

inline AccountFolder folderOf(const FolderEnvironment& environment_) {
  return AccountFolder([&environment_](const char* variable_) -> const char* {
    const auto value = environment_.find(variable_);
    return value == environment_.end() ? nullptr : value->second.c_str();
  });
}

// The folder that an environment chooses, and a line for each value it ignores.
struct FolderChoice {
  const char* what;
  FolderEnvironment environment;
  std::filesystem::path folder;
  std::vector<std::string> ignored;
};

inline void expectChoices(const std::vector<FolderChoice>& cases_) {
  for (const FolderChoice& c : cases_) {
    SCOPED_TRACE(c.what);
    const AccountFolder folder = folderOf(c.environment);
    EXPECT_EQ(c.folder, folder.path());
    EXPECT_EQ(c.ignored, folder.ignored());
  }
}

// Where the joined path parts lead with an account folder: the file, and the account folder that holds it, empty
// where the file lies in none.
struct FolderPlace {
  const AccountFolder& folder;
  std::string path;
  std::filesystem::path file;
  std::filesystem::path accountFolder;
};

inline void expectPlaces(const std::vector<FolderPlace>& cases_) {
  for (const FolderPlace& c : cases_) {
    SCOPED_TRACE((c.folder.path().empty() ? "no folder named: " : "") + c.path);
    const AccountFolder::Place place = c.folder.placeOf(c.path);
    EXPECT_EQ(c.file, place.file);
    EXPECT_EQ(c.accountFolder, place.folder);
  }
}

// An account file at the default path, with the account folder in a scratch folder of the test's own, and where the
// system has an old place (the temporary directory, on POSIX systems), that one too. Shared by the tests of every
// system and those of one system alone.
class AccountFolderFileTest : public testing::Test {
 protected:
  AccountFolderFileTest()
      : _accounts(_scratch.path() / "data" / "bank"),
        _old(_scratch.path() / "tmp"),
        _environment(environmentOf(_accounts, _old)) {
    std::filesystem::create_directory(_old);
  }

  // A new file object, as a new run makes it: it reads the environment when it is made.
  static std::unique_ptr<AccountFile> newFile() {
    auto file = std::make_unique<AccountFile>();
    file->setFileDrive("C:\\");
    file->setFileDirectory("Temp\\");
    file->setFileName("Bank_Accounts.bin");
    return file;
  }
  static bool write(AccountFile& file_, int id_) {
    file_.setAccountInfo(std::make_shared<AccountInfo>(1234, id_, 100));
    return file_.writeAccountInfoToFile();
  }
  std::filesystem::path accountPath() const { return _accounts / "Bank_Accounts.bin"; }

  // Whatever stands at the folder's name now is refused, for reading and for saving, told with reason_ as the
  // folder's, and nothing is made through it.
  void expectFolderRefused(const std::string& reason_) {
    _errors.clear();
    const std::unique_ptr<AccountFile> file = newFile();
    EXPECT_FALSE(file->hasAccountInfo(5));
    EXPECT_FALSE(file->hasAccountInfo(5));
    EXPECT_FALSE(write(*file, 5));
    const std::string reason = "folder " + _accounts.string() + ": " + reason_;
    EXPECT_EQ("bank: cannot read accounts from " + accountPath().string() + ": " + reason + "\n" +
                  "bank: cannot save account 5 to " + accountPath().string() + ": " + reason + "\n",
              _errors.text());
    // A sync of the folder as it was refused syncs nothing and keeps the reason.
    SafeFolder refused = SafeFolder::openOwn(_accounts);
    EXPECT_FALSE(refused.sync());
    EXPECT_EQ(reason, refused.failure());
  }

  const TempFolder _scratch;
  const std::filesystem::path _accounts;
  const std::filesystem::path _old;
  const ScopedEnvironment _environment;
  ErrorCapture _errors;

 private:
  // A file that an older version left in the real temporary directory must not be told of here.
  static ScopedEnvironment::Values environmentOf(const std::filesystem::path& accounts_,
                                                 const std::filesystem::path& old_) {
    ScopedEnvironment::Values values{{"BANK_DIR", accounts_.string()}};
    if (!AccountFolder::oldSystemPath("C:\\Temp\\Bank_Accounts.bin").empty()) values["TMPDIR"] = old_.string();
    return values;
  }
};

#endif  // BANK_TESTS_DATA_ACCOUNT_FOLDER_TEST_H
