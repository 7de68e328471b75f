#include "data/AccountIndex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "data/AccountBlock.h"
#include "data/SafeFile.h"

namespace {

constexpr std::size_t blockSize = AccountBlock::size;

// Hands visit_ the id and page of each whole block from page first_ up to end_, in file order, until it returns
// false. Returns the page after the last block it read: end_, unless a read stopped short.
template <typename Visit>
std::size_t readIds(SafeFile& file_, std::size_t first_, std::size_t end_, Visit visit_) {
  std::vector<char> chunk(std::min(AccountIndex::chunkBlocks, end_ - first_) * blockSize);
  std::size_t page = first_;
  while (page < end_) {
    const std::size_t wanted = std::min(AccountIndex::chunkBlocks, end_ - page) * blockSize;
    const std::size_t got = file_.readAt(static_cast<off_t>(page * blockSize), chunk.data(), wanted);
    for (std::size_t at = 0; at + blockSize <= got; at += blockSize, ++page) {
      if (!visit_(AccountBlock::decodeId(chunk.data() + at), page)) return page;
    }
    if (got < wanted) break;
  }
  return page;
}

}  // namespace

int AccountIndex::scan(int id_, SafeFile& file_) {
  const auto blocks = static_cast<std::size_t>(file_.size()) / blockSize;
  int found = -1;
  readIds(file_, 0, blocks, [&](int id, std::size_t page) {
    if (id == id_) found = static_cast<int>(page);
    return found < 0;
  });
  return found;
}

int AccountIndex::pageOf(int id_, SafeFile& file_) {
  if (!file_.isOpen() || file_.hasFailed()) return -1;
  const std::size_t indexedBefore = catchUp(file_);
  int page = find(id_);
  if (page >= 0 && static_cast<std::size_t>(page) < indexedBefore) {
    std::array<char, AccountBlock::intSize> id{};
    if (file_.readAt(static_cast<off_t>(page) * blockSize, id.data(), id.size()) != id.size() ||
        AccountBlock::decodeId(id.data()) != id_) {
      // The block no longer holds the id: the file was rewritten under us, and we index it afresh.
      *this = AccountIndex();
      catchUp(file_);
      page = find(id_);
    }
  }
  return file_.hasFailed() ? -1 : page;
}

// Indexes the blocks added since the last call, or the whole file when it is another file or has shrunk. Returns how
// many blocks from the first were indexed before this call: the pages that we did not read just now.
std::size_t AccountIndex::catchUp(SafeFile& file_) {
  const SafeFile::Identity identity = file_.identity();
  const auto blocks = static_cast<std::size_t>(file_.size()) / blockSize;  // a partial block at the end is no account
  if (file_.hasFailed()) return _blocks;
  if (identity.device != _device || identity.inode != _inode || blocks < _blocks) {
    *this = AccountIndex();
    _device = identity.device;
    _inode = identity.inode;
  }
  const std::size_t indexedBefore = _blocks;
  if (blocks > _blocks) {
    std::vector<Entry> entries;
    entries.reserve(blocks - _blocks);
    _blocks = readIds(file_, _blocks, blocks, [&](int id, std::size_t page) {
      entries.push_back({id, static_cast<int>(page)});
      return true;
    });
    add(std::move(entries));
  }
  return indexedBefore;
}

// Entries come in file order, after every block indexed so far: an id that the index knows keeps its page, and of
// two new blocks of one id the first is the account.
void AccountIndex::add(std::vector<Entry> entries_) {
  const auto byId = [](const Entry& a_, const Entry& b_) { return a_.id < b_.id; };
  // In place: a sort that kept the file order of equal ids would take a buffer as large as the entries.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a_, const Entry& b_) { return a_.id < b_.id || (a_.id == b_.id && a_.page < b_.page); });
  entries_.erase(
      std::unique(entries_.begin(), entries_.end(), [](const Entry& a_, const Entry& b_) { return a_.id == b_.id; }),
      entries_.end());
  std::erase_if(entries_, [this](const Entry& entry_) { return find(entry_.id) >= 0; });
  if (_sorted.empty() && _recent.empty()) {
    _sorted = std::move(entries_);
    return;
  }
  const auto middle = static_cast<std::ptrdiff_t>(_recent.size());
  _recent.insert(_recent.end(), entries_.begin(), entries_.end());
  entries_ = {};
  std::inplace_merge(_recent.begin(), _recent.begin() + middle, _recent.end(), byId);
  if (_recent.size() < recentEntries) return;
  // The merged list is made at its final size, so that the peak is the old list, the new one and _recent.
  std::vector<Entry> merged;
  merged.reserve(_sorted.size() + _recent.size());
  std::merge(_sorted.begin(), _sorted.end(), _recent.begin(), _recent.end(), std::back_inserter(merged), byId);
  _sorted = std::move(merged);
  _recent = {};
}

int AccountIndex::find(int id_) const {
  for (const std::vector<Entry>* entries : {&_sorted, &_recent}) {
    const auto entry = std::lower_bound(entries->begin(), entries->end(), id_,
                                        [](const Entry& entry_, int wanted_) { return entry_.id < wanted_; });
    if (entry != entries->end() && entry->id == id_) return entry->page;
  }
  return -1;
}
