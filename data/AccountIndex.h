#ifndef BANK_DATA_ACCOUNT_INDEX_H
#define BANK_DATA_ACCOUNT_INDEX_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
  // When the buckets are made, a bucket holds fewer than this many entries on average: a lookup reads a cache line or
  // two.
  static constexpr std::size_t bucketEntries = 8;
  // The buckets are made in two passes, the second over parts of 2^partBits buckets, whose entries stay in the cache.
  static constexpr unsigned partBits = 9;
  // The ids added since the buckets were made wait in _recent until there are recentEntries of them, or one for every
  // recentShare entries if that is more. Then the buckets are made again, which costs each added id a few moves of an
  // entry, however large the file.
  static constexpr std::size_t recentEntries = 4096;
  static constexpr std::size_t recentShare = 16;

  std::size_t catchUp(SafeFile& file_);
  void add(std::vector<Entry> entries_);
  void makeBuckets(std::vector<Entry> entries_);
  std::size_t bucketOf(int id_) const;
  int find(int id_) const;

  dev_t _device = 0;
  ino_t _inode = 0;
  std::size_t _blocks = 0;  // the whole blocks indexed, from the first
  // The entries grouped into buckets by a hash of the id, the entries of one id in file order, so that the first of
  // them in its bucket is its account. Bucket b is _entries[_starts[b]] up to _entries[_starts[b + 1]]. 8 bytes an
  // entry, and at most 1 for _starts.
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _starts;
  unsigned _hashBits = 0;                // 2^_hashBits buckets
  std::unordered_map<int, int> _recent;  // id to page, for the ids added since the buckets were made
};

#endif
