#include "data/AccountIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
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
    const std::size_t got = file_.readAt(static_cast<std::int64_t>(page * blockSize), chunk.data(), wanted);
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
    if (file_.readAt(static_cast<std::int64_t>(static_cast<std::size_t>(page) * blockSize), id.data(), id.size()) !=
            id.size() ||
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

// Entries come in file order, after every block indexed so far. An id that the index knows keeps its page, and of two
// new blocks of one id the first is the account: _recent keeps the page it has, and remade parts keep the order.
void AccountIndex::add(std::vector<Entry> entries_) {
  if (_entries.empty() && _recent.size() == 0) {
    makeParts(std::move(entries_));
    return;
  }
  if (_recent.size() + entries_.size() < std::max(recentEntries, _entries.size() / recentShare)) {
    for (const Entry& entry : entries_) {
      if (find(entry.id) < 0) _recent.insert(entry.id, entry.page);
    }
    return;
  }
  // The old entries, then the recent, then the new: the entries of each id stay in file order.
  std::vector<Entry> all = std::exchange(_entries, {});
  all.reserve(all.size() + _recent.size() + entries_.size());
  _recent.forEach([&all](int id_, int page_) { all.push_back({id_, page_}); });
  _recent = {};
  all.insert(all.end(), entries_.begin(), entries_.end());
  entries_ = {};
  makeParts(std::move(all));
}

// Ids that people chose come in no order, and a comparison sort of a million of them takes many times the read of the
// file. Buckets by a hash need no order among the ids, only two stable passes over the entries: this one puts them in
// parts by the high bits of their bucket, and groupPart() groups a part by the low bits when a lookup first needs it.
// So the first lookup of a run pays for the read and one pass, and no lookup for more than one part.
void AccountIndex::makeParts(std::vector<Entry> entries_) {
  _hashBits = std::max(1u, static_cast<unsigned>(std::bit_width(entries_.size() / bucketEntries)));
  _lowBits = std::min(_hashBits, partBits);
  _partStarts.assign((std::size_t{1} << (_hashBits - _lowBits)) + 1, 0);
  for (const Entry& entry : entries_) ++_partStarts[(bucketOf(entry.id) >> _lowBits) + 1];
  std::partial_sum(_partStarts.begin(), _partStarts.end(), _partStarts.begin());
  _entries.resize(entries_.size());
  std::vector<std::uint32_t> next(_partStarts.begin(), _partStarts.end() - 1);
  for (const Entry& entry : entries_) _entries[next[bucketOf(entry.id) >> _lowBits]++] = entry;
  _grouped.assign(_partStarts.size() - 1, false);
  _starts.assign(((_partStarts.size() - 1) << _lowBits) + 1, 0);
}

// Groups a part's entries, which stay in the cache, by the low bits of their bucket, keeping their order in each.
void AccountIndex::groupPart(std::size_t part_) {
  const std::size_t firstBucket = part_ << _lowBits;
  const std::size_t partBuckets = std::size_t{1} << _lowBits;
  const auto first = _entries.begin() + _partStarts[part_];
  const auto end = _entries.begin() + _partStarts[part_ + 1];
  // next[b + 1] counts bucket b's entries, then becomes where the bucket after it starts.
  std::vector<std::uint32_t> next(partBuckets + 1);
  for (auto entry = first; entry != end; ++entry) ++next[bucketOf(entry->id) - firstBucket + 1];
  next[0] = _partStarts[part_];
  std::partial_sum(next.begin(), next.end(), next.begin());
  std::copy(next.begin(), next.end(), _starts.begin() + static_cast<std::ptrdiff_t>(firstBucket));
  const std::vector<Entry> inFileOrder(first, end);
  for (const Entry& entry : inFileOrder) _entries[next[bucketOf(entry.id) - firstBucket]++] = entry;
  _grouped[part_] = true;
}

// Fibonacci hashing: the high bits of the id times 2^32 divided by the golden ratio, so that ids in a row, or all
// even, spread evenly over the buckets.
std::size_t AccountIndex::bucketOf(int id_) const {
  return (static_cast<std::uint32_t>(id_) * 0x9E3779B9u) >> (32 - _hashBits);
}

int AccountIndex::find(int id_) {
  if (!_partStarts.empty()) {
    const std::size_t bucket = bucketOf(id_);
    if (!_grouped[bucket >> _lowBits]) groupPart(bucket >> _lowBits);
    for (std::uint32_t at = _starts[bucket]; at < _starts[bucket + 1]; ++at) {
      if (_entries[at].id == id_) return _entries[at].page;
    }
  }
  return _recent.find(id_);
}
