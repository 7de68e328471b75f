/*
 * Makes a folder with its missing parents, and holds what both systems share: the path, the handle
 * and the first failure. makeOwn works in two steps: one object makes the folders and is returned
 * if that fails, then openOwn opens and judges what is there with a second.
 */
#include "data/SafeFolder.h"

#include <system_error>
#include <utility>

#include "data/SystemText.h"

SafeFolder::SafeFolder(std::filesystem::path path_) : _path(std::move(path_)), _handle(noHandle) {}

// The moved-from object is left with noHandle, so that its destructor does not close the handle we
// took.
SafeFolder::SafeFolder(SafeFolder&& other_) noexcept
    : _path(std::move(other_._path)),
      _handle(std::exchange(other_._handle, noHandle)),
      _failure(std::move(other_._failure)) {}

SafeFolder::~SafeFolder() {
  close();  // only read from: a failure here loses nothing
}

bool SafeFolder::fail(const std::filesystem::path& folder_, const std::string& reason_) {
  if (_failure.empty()) _failure = "folder " + pathText(folder_) + ": " + reason_;
  return false;
}

bool SafeFolder::failWithSystemError(const std::filesystem::path& folder_) {
  return fail(folder_, lastSystemError());
}

SafeFolder SafeFolder::makeOwn(const std::filesystem::path& path_) {
  SafeFolder made(path_);
  if (!made.makeWithParents(path_)) return made;
  SafeFolder folder = openOwn(path_);
  if (!folder.isOpen() && !folder.hasFailed()) {
    folder.fail(path_, std::make_error_code(std::errc::no_such_file_or_directory).message());  // removed under us
  }
  return folder;
}

bool SafeFolder::makeWithParents(const std::filesystem::path& path_) {
  const Step step = makeOne(path_, hasParentToMake(path_));
  if (step != Step::parentMissing) return step == Step::made;
  // With only a there, a/b/c first answers parentMissing, a/b is made, then c is tried again.
  // climb_ is false by then: a parent that vanishes meanwhile is a failure, not another climb.
  return makeWithParents(path_.parent_path()) && makeOne(path_, false) == Step::made;
}

bool SafeFolder::close() {
  if (isOpen() && !closeHandle()) failWithSystemError(_path);
  // closeHandle releases the handle even when it fails, so we forget it either way; a second
  // close, or the destructor's, then releases nothing.
  _handle = noHandle;
  return !hasFailed();
}
