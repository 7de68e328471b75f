// Every test runs with BANK_DIR, XDG_DATA_HOME and HOME inside a fresh folder that must stay empty. A test that
// forgets to give the program a folder of its own fails here, instead of writing into the account folder of
// whoever runs the tests.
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

[[maybe_unused]] testing::Environment* const accountFolderGuard =
    testing::AddGlobalTestEnvironment(new AccountFolderGuard);

}  // namespace
