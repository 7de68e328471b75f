// POSIX only: the environment's choices of a folder (BANK_DIR, XDG_DATA_HOME, HOME), the modes of what the first write
// makes, a link or a folder of another user at the folder's name, and the old place, the temporary directory, with the
// shell command that moves a file from there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AccountFile.h"
#include "data/AccountFolder.h"
#include "tests/data/AccountFolderTest.h"
#include "tests/support/TestBank.h"

namespace {

// Each row gives a whole environment, the folder it must yield and the exact notices in order.
// expectChoices hands it over through a lambda, so the machine's own variables play no part.
// BANK_DIR is the folder itself, less its trailing slash, while XDG_DATA_HOME gets "bank" and HOME
// gets ".local/share/bank" appended. An unset variable is passed over silently, but an empty one
// is told as ignored.
TEST(AccountFolderTest, TheEnvironmentChoosesTheFolderAndRelativeValuesAreIgnoredAndTold) {
  expectChoices({
      {"BANK_DIR first", {{"BANK_DIR", "/srv/bank/"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/home/u"}}, "/srv/bank", {}},
      {"then XDG_DATA_HOME", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/bank", {}},
      {"then HOME", {{"HOME", "/home/u"}}, "/home/u/.local/share/bank", {}},
      {"a relative or empty value counts as unset",
       {{"BANK_DIR", "accounts"}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
       "/home/u/.local/share/bank",
       {"bank: BANK_DIR is ignored: \"accounts\" is not an absolute path",
        "bank: XDG_DATA_HOME is ignored: \"\" is not an absolute path"}},
      {"no HOME", {}, "", {}},
      {"a relative HOME", {{"HOME", "."}}, "", {"bank: HOME is ignored: \".\" is not an absolute path"}},
  });
}

TEST(AccountFolderTest, ADriveTempPathLeadsIntoTheFolderAndEveryOtherPathIsUsedAsItIs) {
  const AccountFolder folder = folderOf({{"BANK_DIR", "/srv/bank"}});
  // With no folder for accounts, no path is in it: a file at a path of its own is made where the path says.
  const AccountFolder none = folderOf({});
  // The match goes by whole path parts and not by leading text: "/srv/bank2/x.bin" begins with
  // "/srv/bank" and still lies in no account folder, nor does a path that climbs out with "..".
  // "Temp" matches in either letter case, but "C:Temp" lacks the root after its drive and stays as
  // it is. With no folder named, the default path leads nowhere, hence the empty file.
  expectPlaces({
      {folder, "C:\\Temp\\Bank_Accounts.bin", "/srv/bank/Bank_Accounts.bin", "/srv/bank"},
      {folder, "d:\\TEMP\\sub\\x.bin", "/srv/bank/sub/x.bin", "/srv/bank"},
      {folder, "/srv/bank/x.bin", "/srv/bank/x.bin", "/srv/bank"},
      {folder, "/srv/bank2/x.bin", "/srv/bank2/x.bin", ""},
      {folder, "/srv/bank/../x.bin", "/srv/bank/../x.bin", ""},
      {folder, "C:\\Other\\x.bin", "C:\\Other\\x.bin", ""},
      {folder, "C:Temp\\x.bin", "C:Temp\\x.bin", ""},
      {none, "C:\\Temp\\Bank_Accounts.bin", "", ""},
      {none, "/srv/bank/x.bin", "/srv/bank/x.bin", ""},
  });
  // A path that isn't under a drive's Temp folder has no old place, so no notice can arise for it.
  EXPECT_EQ(std::filesystem::path(), AccountFolder::oldSystemPath("/srv/bank/x.bin"));
}

// The folder's missing parent as well, whatever the umask: in a parent that every user may write into, another user
// could otherwise move a parent of ours away, and the account folder with it.
TEST_F(AccountFolderFileTest, TheFirstWriteMakesTheFolderItsParentsAndTheFileForTheirOwnerAlone) {
  // 022 would turn a plain 0777 into 0755 and 0 would leave it open to all, so 0700 under both
  // shows that the modes don't rest on the umask.
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE("umask " + modeText(mask));
    // The umask belongs to the whole process. It is put back before ASSERT_TRUE can leave the
    // test, or later tests would make their files under it.
    const mode_t given = ::umask(mask);
    const bool written = write(*newFile(), 5);
    ::umask(given);
    ASSERT_TRUE(written);
    for (const std::filesystem::path& folder : {_accounts, _accounts.parent_path()}) {
      struct stat status {};
      ASSERT_EQ(0, ::stat(folder.c_str(), &status));
      EXPECT_EQ("0700", modeText(status.st_mode)) << folder;
    }
    struct stat status {};
    ASSERT_EQ(0, ::stat(accountPath().c_str(), &status));
    EXPECT_EQ("0600", modeText(status.st_mode));
    EXPECT_EQ("", _errors.text());
    // Takes the parent away too, so that the second umask has to make both folders anew instead of
    // finding those of the first round.
    std::filesystem::remove_all(_accounts.parent_path());
  }
}

TEST_F(AccountFolderFileTest, AFolderThatIsALinkOrAnotherUsersIsRefusedAndTold) {
  struct Case {
    const char* what;
    void (*spoil)(const std::filesystem::path& folder_, const std::filesystem::path& target_);
    const char* reason;
    bool needsRoot;
  };
  const Case cases[] = {
      {"a link to a folder of ours",
       [](const std::filesystem::path& folder_, const std::filesystem::path& target_) {
         // The target is a real folder of our own, so the link itself is the only ground for
         // refusal.
         std::filesystem::create_directory(target_);
         std::filesystem::create_directory_symlink(target_, folder_);
       },
       "a symbolic link", false},
      {"a folder of another user",
       [](const std::filesystem::path& folder_, const std::filesystem::path&) {
         std::filesystem::create_directory(folder_);
         // A failed ASSERT_EQ returns from this lambda alone, and the loop then still runs its
         // checks.
         ASSERT_EQ(0, ::chown(folder_.c_str(), 65534, 65534));
       },
       "owned by another user", true},
  };
  // Makes the parent only: the folder's own name must be free for spoil to put something there.
  std::filesystem::create_directories(_accounts.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // giving a folder away needs root
    const std::filesystem::path target = _scratch.path() / "target";
    c.spoil(_accounts, target);
    expectFolderRefused(c.reason);
    // A write that followed the link would have left its file here.
    EXPECT_FALSE(std::filesystem::exists(target / "Bank_Accounts.bin"));
    // On a link this removes the link and not its target, which therefore goes separately.
    std::filesystem::remove(_accounts);
    std::filesystem::remove_all(target);
  }
}

TEST_F(AccountFolderFileTest, TheFirstReadTellsOfAnOldFileOnlyWhenThereIsNoNewOne) {
  // The paths stand unquoted here, which holds as long as the scratch folder's path has nothing
  // that a shell would split.
  const std::string told = "bank: accounts now live in " + _accounts.string() + "; older versions kept them in " +
                           (_old / "Bank_Accounts.bin").string() + "\n" +
                           "bank: to bring those along once no older bank runs: mkdir -p -m 700 " + _accounts.string() +
                           " && mv -n " + (_old / "Bank_Accounts.bin").string() + " " + accountPath().string() + "\n";
  struct Case {
    const char* what;
    bool oldFile;
    bool newFile;
    std::string expected;
  };
  const Case cases[] = {
      {"an old file and no new one", true, false, told},
      {"both", true, true, ""},
      {"neither", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.oldFile) writePrivateFile(_old / "Bank_Accounts.bin", "");
    if (c.newFile) {
      // Saves account 9, so that both lookups of 5 below fail in this case as well.
      ASSERT_TRUE(write(*newFile(), 9));
    }
    // Drops whatever the preparation told, leaving only what the reads tell.
    _errors.clear();
    const std::unique_ptr<AccountFile> file = newFile();
    EXPECT_FALSE(file->hasAccountInfo(5));
    // A second lookup through the same object: the expected text holds the notice once, so this
    // one must add nothing.
    EXPECT_FALSE(file->loadAccountInfoFromFile(5));
    EXPECT_EQ(c.expected, _errors.text());
    // The notice only suggests the move; the old file stays where it was.
    EXPECT_EQ(c.oldFile, std::filesystem::exists(_old / "Bank_Accounts.bin"));
    std::filesystem::remove(_old / "Bank_Accounts.bin");
    // Without this, the new file of "both" would still be there for "neither".
    std::filesystem::remove_all(_accounts);
  }
}

TEST(AccountFolderShellTest, TheMoveCommandQuotesWhatAShellWouldSplit) {
  struct Case {
    const char* oldPath;
    const char* path;
    const char* command;  // the second line, after its fixed start
  };
  // A single quote can't stand inside single quotes, so "it's" closes them, adds an escaped quote
  // and opens them again: 'it'\''s'. Within the quotes "$HOME" isn't expanded and ";" doesn't end
  // the command. A plain path such as "/b" stays bare.
  const Case cases[] = {
      {"/tmp/Bank_Accounts.bin", "/home/you/.local/share/bank/Bank_Accounts.bin",
       "/home/you/.local/share/bank && mv -n /tmp/Bank_Accounts.bin /home/you/.local/share/bank/Bank_Accounts.bin"},
      {"/tmp/it's old/Bank_Accounts.bin", "/home/you/my bank/Bank_Accounts.bin",
       "'/home/you/my bank' && mv -n '/tmp/it'\\''s old/Bank_Accounts.bin' '/home/you/my bank/Bank_Accounts.bin'"},
      {"/tmp/$HOME;x/Bank_Accounts.bin", "/b/Bank_Accounts.bin",
       "/b && mv -n '/tmp/$HOME;x/Bank_Accounts.bin' /b/Bank_Accounts.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldPath);
    const std::filesystem::path path(c.path);
    // The first line is for reading and gives the paths as they are; only the command in the
    // second is quoted.
    EXPECT_EQ((std::vector<std::string>{"bank: accounts now live in " + path.parent_path().string() +
                                            "; older versions kept them in " + c.oldPath,
                                        std::string("bank: to bring those along once no older bank runs: mkdir -p -m "
                                                    "700 ") +
                                            c.command}),
              AccountFolder::oldPlaceNotice(c.oldPath, path));
  }
}

}  // namespace
