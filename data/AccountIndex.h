#ifndef BANK_DATA_ACCOUNT_INDEX_H
#define BANK_DATA_ACCOUNT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/IdMap.h"

class SafeFile;

// Where the account of each id is in the account file: the page of the id's first block, for the whole file, kept in
// step as the file grows. We trust that blocks never move and that no block's id changes in place; we check that the
// file is still the one we indexed (device and inode), that it has not shrunk, and that the block a page names still
// holds the id.
class AccountIndex {
 public:
  // The file is read this many blocks at a time, at the speed of a sequential read.
  static constexpr std::size_t chunkBlocks = 16384;

  // The page of id_'s first block by a plain scan of file_ from its first block; -1 if none.
  static int scan(int id_, SafeFile& file_);

  // The page of id_'s first block in file_, which the caller holds open and locked; -1 if none. Reads the blocks
  // added since the last call, and checks the block of the page it gives unless it has just read it.
  int pageOf(int id_, SafeFile& file_);

 private:
  struct Entry {
    int id;
    int page;
  };
  // When the parts are made, a bucket holds fewer than this many entries on average: a lookup reads a cache line or
  // two.
  static constexpr std::size_t bucketEntries = 8;
  // A part holds 2^partBits buckets: few enough entries that grouping them stays in the cache and costs the lookup that
  // first needs them a few microseconds, however large the file.
  static constexpr unsigned partBits = 9;
  // The ids added since the parts were made wait in _recent until there are recentEntries of them, or one for every
  // recentShare entries if that is more. Then the parts are made again, which costs each added id a few moves of an
  // entry, however large the file.
  static constexpr std::size_t recentEntries = 4096;
  static constexpr std::size_t recentShare = 16;

  std::size_t catchUp(SafeFile& file_);
  void add(std::vector<Entry> entries_);
  void makeParts(std::vector<Entry> entries_);
  void groupPart(std::size_t part_);
  std::size_t bucketOf(int id_) const;
  int find(int id_);

  std::uint64_t _device = 0;
  std::uint64_t _inode = 0;
  std::size_t _blocks = 0;  // the whole blocks indexed, from the first
  // The entries grouped by a hash of the id into 2^_hashBits buckets, and the buckets by the high _hashBits - _lowBits
  // bits of their number into parts: part p is _entries[_partStarts[p]] up to _entries[_partStarts[p + 1]]. Once
  // _grouped[p], bucket b of that part is _entries[_starts[b]] up to _entries[_starts[b + 1]]. Both keep the entries of
  // one id in file order, so that the first of them is its account. 8 bytes an entry, and at most 1 for _starts.
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _partStarts;
  std::vector<bool> _grouped;
  std::vector<std::uint32_t> _starts;
  unsigned _hashBits = 0;
  unsigned _lowBits = 0;
  IdMap _recent;  // id to page, for the ids added since the parts were made
};

#endif
