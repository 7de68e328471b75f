#include "data/AccountFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <system_error>
#include <vector>

#include "data/AccountInfo.h"
#include "data/SafeFile.h"

namespace {

int readInt(const char* bytes_) {
  const auto byte = [bytes_](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i])); };
  return static_cast<int>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

void writeInt(char* bytes_, int value_) {
  const auto bits = static_cast<std::uint32_t>(value_);
  for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

bool startsWithTempFolder(const std::string& path_) {
  static const std::string folder = "temp\\";
  if (path_.size() < 3 + folder.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(path_[0])) || path_[1] != ':' || path_[2] != '\\') return false;
  return std::equal(folder.begin(), folder.end(), path_.begin() + 3, [](char expected, char actual) {
    return expected == std::tolower(static_cast<unsigned char>(actual));
  });
}

}  // namespace

AccountFile::AccountFile() : _intSize(4), _boolSize(2), _blockSize(3 * _intSize + 2 * _boolSize) {}

AccountFile::~AccountFile() = default;

std::filesystem::path AccountFile::systemPath(const std::string& path_) {
  if (!startsWithTempFolder(path_)) return path_;
  std::string rest = path_.substr(8);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  return folder / rest;
}

std::filesystem::path AccountFile::filePath() const {
  return systemPath(_fileDrive + _fileDirectory + _fileName);
}

// The full path, so that the user can find the file that a failure names.
std::string AccountFile::shownPath() const {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(filePath(), error);
  return (error ? filePath() : full).string();
}

SafeFile AccountFile::openLockedForReading() const {
  SafeFile file = SafeFile::openForReading(filePath());
  file.lockShared();  // no block is read while a writer is in the middle of it
  return file;
}

void AccountFile::tellReadFailure(const SafeFile& file_) const {
  if (!file_.hasFailed()) return;
  const std::string line = "bank: cannot read accounts from " + shownPath() + ": " + file_.failure();
  if (_toldReadFailures.insert(line).second) std::cerr << line << std::endl;
}

// The user's money may be lost with a failed write, so each one is told.
bool AccountFile::tellWriteFailure(int id_, const std::string& reason_) const {
  std::cerr << "bank: cannot save account " << id_ << " to " << shownPath() << ": " << reason_ << std::endl;
  return false;
}

int AccountFile::findAccountInfoPageID(int id_, SafeFile* file_) const {
  if (file_ == nullptr || !file_->isOpen() || file_->hasFailed()) return -1;
  const auto blockSize = static_cast<std::size_t>(_blockSize);
  // A trailing partial block is no account: only whole blocks are looked at.
  const auto blocks = static_cast<std::size_t>(file_->size()) / blockSize;
  std::vector<char> chunk(scanChunkBlocks * blockSize);
  for (std::size_t first = 0; first < blocks; first += scanChunkBlocks) {
    const std::size_t wanted = std::min(scanChunkBlocks, blocks - first) * blockSize;
    const std::size_t got = file_->readAt(static_cast<off_t>(first * blockSize), chunk.data(), wanted);
    for (std::size_t block = 0; block < got / blockSize; ++block) {
      if (readInt(chunk.data() + block * blockSize) == id_) return static_cast<int>(first + block);
    }
    if (got < wanted) break;
  }
  return -1;
}

bool AccountFile::hasAccountInfo(int id_) const {
  SafeFile file = openLockedForReading();
  const int pageID = findAccountInfoPageID(id_, &file);
  tellReadFailure(file);
  return pageID >= 0;
}

bool AccountFile::loadAccountInfoFromFile(int id_) {
  SafeFile file = openLockedForReading();
  const int pageID = findAccountInfoPageID(id_, &file);
  std::array<char, 16> block{};
  const bool read =
      pageID >= 0 && file.readAt(static_cast<off_t>(pageID) * _blockSize, block.data(), block.size()) == block.size();
  tellReadFailure(file);
  if (!read) return false;
  _accountInfo = std::make_shared<AccountInfo>(0, 0, 0);
  _accountInfo->setID(readInt(block.data()));
  _accountInfo->setPN(readInt(block.data() + _intSize));
  _accountInfo->setB(readInt(block.data() + 2 * _intSize));
  _accountInfo->setIsActive(block[static_cast<std::size_t>(3 * _intSize)] != 0);
  _accountInfo->setIsOverdrawn(block[static_cast<std::size_t>(3 * _intSize + _boolSize)] != 0);
  addUserId_PageID_Pair(id_, pageID);
  return true;
}

bool AccountFile::writeAccountInfoToFile() {
  if (!_accountInfo) return false;
  const int id = _accountInfo->getID();
  SafeFile file = SafeFile::openForUpdate(filePath());
  // Under this lock no other program picks the page we append to, nor opens our new id between our scan and our
  // write; its copy would shadow ours, or ours its.
  file.lockExclusive();
  const bool known = findPageID(id) >= 0;
  if (!known && findAccountInfoPageID(id, &file) >= 0) {
    return tellWriteFailure(id, "another program has opened an account with this id");
  }
  // Appending at the last whole-block boundary replaces a damaged partial block instead of shifting every block
  // after it off its page.
  const int pageID = known ? findPageID(id) : static_cast<int>(file.size() / _blockSize);
  std::array<char, 16> block{};  // the filler bytes stay 0
  writeInt(block.data(), id);
  writeInt(block.data() + _intSize, _accountInfo->getPN());
  writeInt(block.data() + 2 * _intSize, _accountInfo->getB());
  block[static_cast<std::size_t>(3 * _intSize)] = _accountInfo->getIsActive() ? 1 : 0;
  block[static_cast<std::size_t>(3 * _intSize + _boolSize)] = _accountInfo->getIsOverdrawn() ? 1 : 0;
  // The page is ours once the block is in it, even if the sync fails: other programs read it from then on.
  if (file.writeAt(static_cast<off_t>(pageID) * _blockSize, block.data(), block.size()) && !known) {
    addUserId_PageID_Pair(id, pageID);
  }
  file.sync();
  if (!file.close()) return tellWriteFailure(id, file.failure());
  return true;
}

int AccountFile::findPageID(int id_) const {
  const auto pair = _userID_PageID_Pairs.find(id_);
  return pair == _userID_PageID_Pairs.end() ? -1 : pair->second;
}

void AccountFile::addUserId_PageID_Pair(int id_, int pageID_) {
  _userID_PageID_Pairs.emplace(id_, pageID_);
}

void AccountFile::setAccountInfo(std::shared_ptr<AccountInfo> accountInfo_) {
  _accountInfo = std::move(accountInfo_);
}

void AccountFile::setFileDrive(std::string fileDrive_) {
  _fileDrive = std::move(fileDrive_);
}

void AccountFile::setFileDirectory(std::string fileDirectory_) {
  _fileDirectory = std::move(fileDirectory_);
}

void AccountFile::setFileName(std::string fileName_) {
  _fileName = std::move(fileName_);
}
