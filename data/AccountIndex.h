#ifndef BANK_DATA_ACCOUNT_INDEX_H
#define BANK_DATA_ACCOUNT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/IdMap.h"

class SafeFile;

// Where the account of each id is in the account file: the page of the id's first block, for the whole file, kept in
// step as the file grows. We trust that blocks never move and that no block's id changes in place; we check that the
// file is still the one we indexed (device and inode), that it has not shrunk, and that the block a page names still
// holds the id. Where the memory for the index cannot be had, every lookup is the plain scan (isScanOnly).
class AccountIndex {
 public:
  // The file is read this many blocks at a time, at the speed of a sequential read.
  static constexpr std::size_t chunkBlocks = 16384;

  // The page of id_'s first block by a plain scan of file_ from its first block; -1 if none.
  static int scan(int id_, SafeFile& file_);

  // The page of id_'s first block in file_, which the caller holds open and locked; -1 if none. Reads the blocks
  // added since the last call, and checks the block of the page it gives unless it has just read it.
  int pageOf(int id_, SafeFile& file_);
  // The memory for the index could not be had: every lookup from then on is the plain scan.
  bool isScanOnly() const { return _scanOnly; }

 private:
  struct Entry {
    int id;
    int page;
  };
  // The entries of the ids whose hash starts with one value of its high bits. They come in file order, as the file is
  // read; the first lookup that lands in the part groups them by bucket, still in file order in each bucket, so that
  // the first entry of an id is its account.
  struct Part {
    std::unique_ptr<Entry[]> entries;  // written by the entries alone, never zeroed first
    std::size_t size = 0;
    std::size_t capacity = 0;
    // Once grouped, bucket b is entries[starts[b]] up to entries[starts[b + 1]]; empty until then.
    std::vector<std::uint32_t> starts;
  };
  // When the parts are made, a part gets at most about partEntries entries, few enough that grouping it stays in the
  // cache. But there are never more than 2^mostPartBits parts, as more would scatter each chunk read over more places
  // than the caches and the address translation hold: in a large file, a part gets more.
  static constexpr std::size_t partEntries = 4096;
  static constexpr unsigned mostPartBits = 8;
  // A bucket holds this many entries on average: a lookup reads a cache line or two.
  static constexpr std::size_t bucketEntries = 8;
  // The ids added since the parts were made wait in _recent until there are recentEntries of them, or one for every
  // recentShare entries if that is more. Then the parts are made again, which costs each added id a few moves of an
  // entry, however large the file.
  static constexpr std::size_t recentEntries = 4096;
  static constexpr std::size_t recentShare = 16;

  int indexedPageOf(int id_, SafeFile& file_);
  std::size_t catchUp(SafeFile& file_);
  void forget();
  void makeParts(std::size_t entries_);
  void add(int id_, int page_);
  static void grow(Part& part_, std::size_t capacity_);
  void groupPart(Part& part_) const;
  static std::uint64_t hashOf(int id_);
  std::size_t partOf(std::uint64_t hash_) const;
  std::size_t bucketOf(std::uint64_t hash_, std::size_t buckets_) const;
  int find(int id_);

  std::uint64_t _device = 0;
  std::uint64_t _inode = 0;
  std::size_t _blocks = 0;  // the whole blocks indexed, from the first
  // The parts, 2^_partBits of them, by the high bits of the hash: 8.4 bytes an entry or so, 8.5 once grouped.
  std::vector<Part> _parts;
  unsigned _partBits = 0;
  std::size_t _partBlocks = 0;  // the blocks that the parts hold, from the first
  IdMap _recent;                // id to page, for the ids added since the parts were made
  bool _scanOnly = false;       // the memory could not be had: every lookup scans from now on
};

#endif  // BANK_DATA_ACCOUNT_INDEX_H
