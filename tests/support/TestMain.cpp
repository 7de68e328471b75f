// The main of every test program: GoogleTest's run, inside the guard of the account folder. Every test runs with
// BANK_DIR, XDG_DATA_HOME and HOME inside a fresh folder that must stay empty. A test that forgets to give the program
// a folder of its own fails here, instead of writing into the account folder of whoever runs the tests. The guard is
// registered in main, not by an initializer of its own: a program takes a file from the support library only for a
// symbol that it lacks, and main is the one that every test program lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

class AccountFolderGuard : public testing::Environment {
 public:
  void SetUp() override {
    _folder.emplace();
    const std::filesystem::path& root = _folder->path();
    _environment.emplace(ScopedEnvironment::Values{{"BANK_DIR", (root / "bank").string()},
                                                   {"XDG_DATA_HOME", (root / "data").string()},
                                                   {"HOME", (root / "home").string()}});
  }

  void TearDown() override {
    _environment.reset();
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(_folder->path())) {
      ADD_FAILURE() << "a test made " << entry.path() << ": it used the account folder of the environment";
    }
    _folder.reset();
  }

 private:
  std::optional<TempFolder> _folder;
  std::optional<ScopedEnvironment> _environment;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new AccountFolderGuard);  // GoogleTest owns it
  return RUN_ALL_TESTS();
}
