#include "data/AccountIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <new>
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
  if (first_ >= end_) return first_;
  const std::size_t chunkBytes = std::min(AccountIndex::chunkBlocks, end_ - first_) * blockSize;
  const std::unique_ptr<char[]> chunk(new char[chunkBytes]);  // each read fills what we look at
  std::size_t page = first_;
  while (page < end_) {
    const std::size_t wanted = std::min(AccountIndex::chunkBlocks, end_ - page) * blockSize;
    const std::size_t got = file_.readAt(static_cast<std::int64_t>(page * blockSize), chunk.get(), wanted);
    for (std::size_t at = 0; at + blockSize <= got; at += blockSize, ++page) {
      if (!visit_(AccountBlock::decodeId(chunk.get() + at), page)) return page;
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
  if (!_scanOnly) {
    try {
      return indexedPageOf(id_, file_);
    } catch (const std::bad_alloc&) {
      // What the index holds goes back at once, for the rest of the program, and the session goes on as without it.
      forget();
      _scanOnly = true;
    }
  }
  const int page = scan(id_, file_);
  return file_.hasFailed() ? -1 : page;
}

int AccountIndex::indexedPageOf(int id_, SafeFile& file_) {
  const std::size_t indexedBefore = catchUp(file_);
  int page = find(id_);
  if (page >= 0 && static_cast<std::size_t>(page) < indexedBefore) {
    std::array<char, AccountBlock::intSize> id{};
    if (file_.readAt(static_cast<std::int64_t>(static_cast<std::size_t>(page) * blockSize), id.data(), id.size()) !=
            id.size() ||
        AccountBlock::decodeId(id.data()) != id_) {
      // The block no longer holds the id: the file was rewritten under us, and we index it afresh.
      forget();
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
    forget();
    _device = identity.device;
    _inode = identity.inode;
  }
  const std::size_t indexedBefore = _blocks;
  if (blocks > _blocks) {
    // A few blocks wait beside the parts. An id that the index knows keeps its page, and of two new blocks of one id
    // the first is the account: _recent keeps the page it has.
    if (!_parts.empty() && _recent.size() + (blocks - _blocks) < std::max(recentEntries, _partBlocks / recentShare)) {
      _blocks = readIds(file_, _blocks, blocks, [this](int id_, std::size_t page_) {
        if (find(id_) < 0) _recent.insert(id_, static_cast<int>(page_));
        return true;
      });
    } else {
      makeParts(blocks);
      _blocks = readIds(file_, _blocks, blocks, [this](int id_, std::size_t page_) {
        add(id_, static_cast<int>(page_));
        return true;
      });
      _partBlocks = _blocks;
    }
  }
  return indexedBefore;
}

void AccountIndex::forget() {
  _parts = std::vector<Part>();
  _partBits = 0;
  _partBlocks = 0;
  _recent = IdMap();
  _blocks = 0;
}

// Ids that people chose come in no order, and a comparison sort of a million of them takes many times the read of the
// file. Parts by a hash need no order among the ids, and no count of them either: the file's length tells how many
// entries there will be, and so how many each part gets, give or take what chance adds. So the blocks go from each
// chunk read straight into their parts, and the memory of a part is written once, by its entries. Here the parts are
// made for entries_ entries in all, and the entries of the parts and of _recent move into them, old parts first: the
// entries of each id stay in file order.
void AccountIndex::makeParts(std::size_t entries_) {
  std::vector<Part> old = std::exchange(_parts, std::vector<Part>());
  _partBits = std::min(mostPartBits, static_cast<unsigned>(std::bit_width((entries_ - 1) / partEntries)));
  _parts.resize(std::size_t{1} << _partBits);
  const std::size_t share = (entries_ - 1) / _parts.size() + 1;
  // Three standard deviations over the share, as the ids of a file fall by chance: now and then a part outgrows it,
  // and then grows by a quarter.
  const auto capacity = share + 3 * static_cast<std::size_t>(std::sqrt(static_cast<double>(share))) + 16;
  for (Part& part : _parts) grow(part, capacity);
  for (Part& part : old) {
    for (std::size_t at = 0; at < part.size; ++at) add(part.entries[at].id, part.entries[at].page);
    part = Part();  // its memory goes back before the next one's entries move
  }
  _recent.forEach([this](int id_, int page_) { add(id_, page_); });
  _recent = IdMap();
}

void AccountIndex::add(int id_, int page_) {
  Part& part = _parts[partOf(hashOf(id_))];
  if (part.size == part.capacity) grow(part, part.capacity + part.capacity / 4 + 16);
  part.entries[part.size++] = {id_, page_};
}

void AccountIndex::grow(Part& part_, std::size_t capacity_) {
  std::unique_ptr<Entry[]> entries(new Entry[capacity_]);
  std::copy_n(part_.entries.get(), part_.size, entries.get());
  part_.entries = std::move(entries);
  part_.capacity = capacity_;
}

// Groups a part's entries, which stay in the cache, by bucket, keeping their order in each. They move into memory of
// just their size: what the part kept for the entries that chance might have added goes back.
void AccountIndex::groupPart(Part& part_) const {
  const std::size_t buckets = std::max(std::size_t{1}, (part_.size + bucketEntries - 1) / bucketEntries);
  std::vector<std::uint32_t> starts(buckets + 1);
  const std::unique_ptr<std::uint32_t[]> bucketOfEntry(new std::uint32_t[part_.size]);
  for (std::size_t at = 0; at < part_.size; ++at) {
    bucketOfEntry[at] = static_cast<std::uint32_t>(bucketOf(hashOf(part_.entries[at].id), buckets));
    ++starts[bucketOfEntry[at] + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::unique_ptr<Entry[]> grouped(new Entry[part_.size]);
  // Each starts[b] walks through bucket b and ends where bucket b + 1 starts, which is what starts[b + 1] is to hold.
  for (std::size_t at = 0; at < part_.size; ++at) grouped[starts[bucketOfEntry[at]]++] = part_.entries[at];
  std::copy_backward(starts.begin(), starts.end() - 1, starts.end());
  starts[0] = 0;
  part_.entries = std::move(grouped);
  part_.capacity = part_.size;
  part_.starts = std::move(starts);
}

// Fibonacci hashing: the id times 2^64 divided by the golden ratio, whose high bits every bit of the id moves, so that
// ids in a row, or all even, spread evenly over the parts and the buckets.
std::uint64_t AccountIndex::hashOf(int id_) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(id_)) * UINT64_C(0x9E3779B97F4A7C15);
}

std::size_t AccountIndex::partOf(std::uint64_t hash_) const {
  return static_cast<std::size_t>((hash_ >> 32) >> (32 - _partBits));
}

// The 32 bits of the hash below those of the part, scaled to the part's number of buckets.
std::size_t AccountIndex::bucketOf(std::uint64_t hash_, std::size_t buckets_) const {
  const std::uint64_t below = (hash_ << _partBits) >> 32;
  return static_cast<std::size_t>((below * buckets_) >> 32);
}

int AccountIndex::find(int id_) {
  if (!_parts.empty()) {
    const std::uint64_t hash = hashOf(id_);
    Part& part = _parts[partOf(hash)];
    if (part.starts.empty()) groupPart(part);
    const std::size_t bucket = bucketOf(hash, part.starts.size() - 1);
    for (std::uint32_t at = part.starts[bucket]; at < part.starts[bucket + 1]; ++at) {
      if (part.entries[at].id == id_) return part.entries[at].page;
    }
  }
  return _recent.find(id_);
}
