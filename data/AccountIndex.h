#ifndef BANK_DATA_ACCOUNT_INDEX_H
#define BANK_DATA_ACCOUNT_INDEX_H

#include <sys/types.h>

#include <cstddef>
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
  // Fewer entries than this wait in _recent before they join _sorted: adding one costs at most a move of this many.
  static constexpr std::size_t recentEntries = 4096;

  std::size_t catchUp(SafeFile& file_);
  void add(std::vector<Entry> entries_);
  int find(int id_) const;

  dev_t _device = 0;
  ino_t _inode = 0;
  std::size_t _blocks = 0;     // the whole blocks indexed, from the first
  std::vector<Entry> _sorted;  // by id, one entry for each id; 8 bytes an account
  std::vector<Entry> _recent;  // likewise, for the ids added since _sorted was last merged with them
};

#endif
