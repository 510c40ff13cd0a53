#pragma once
// The records of all worksheets of one kind, in the order the return file keeps them, with the
// list's own index from a worksheet number to where that worksheet's records stand. The index is
// part of the list: every change goes through the list, which keeps its index up to date or
// drops it to be built afresh on the next lookup, so a lookup never walks the whole list and
// never sees a stale index. Reading is as on a vector; changes in place go through Edit.
//
// A worksheet stored with more or fewer records than it had is held aside until the whole list
// is read (or changed otherwise), and then all such worksheets are put in their places in one
// pass: storing every worksheet of a kind in turn costs as many steps as the kind has records,
// not that many for each worksheet.

#include "FieldStore.h"

#include <cstdint>
#include <vector>

class TWorksheetRecordList {
 public:
  using value_type = TWorksheetRecord;
  using const_iterator = std::vector<TWorksheetRecord>::const_iterator;
  using iterator = const_iterator;

  TWorksheetRecordList() = default;
  explicit TWorksheetRecordList(std::vector<TWorksheetRecord> records) : FItems(std::move(records)) {}
  // A copy builds its own index when first looked up.
  TWorksheetRecordList(const TWorksheetRecordList& other) : FItems(other.Items()) {}
  TWorksheetRecordList& operator=(const TWorksheetRecordList& other);
  TWorksheetRecordList(TWorksheetRecordList&& other) noexcept;
  TWorksheetRecordList& operator=(TWorksheetRecordList&& other) noexcept;

  size_t size() const { return Items().size(); }
  bool empty() const { return Items().empty(); }
  const_iterator begin() const { return Items().begin(); }
  const_iterator end() const { return Items().end(); }
  const TWorksheetRecord& operator[](size_t i) const { return Items()[i]; }
  const TWorksheetRecord& front() const { return Items().front(); }
  const TWorksheetRecord& back() const { return Items().back(); }
  bool operator==(const TWorksheetRecordList& other) const { return Items() == other.Items(); }

  // The records to change in place, in any way: the index is dropped.
  std::vector<TWorksheetRecord>& Edit();
  // One record to change in place, its worksheet number aside (which Edit changes): the index stays.
  TWorksheetRecord& At(size_t i) { return MutableItems()[i]; }
  // Appends a record, keeping the index.
  void push_back(TWorksheetRecord record);
  void reserve(size_t n) { MutableItems().reserve(n); }

  // Calls `visit(record)` on each record of worksheet `number`, in list order.
  template <typename Visit>
  void ForEachRecordOf(int number, Visit&& visit) const {
    if (FWalked) {
      for (const TWorksheetRecord& r : Items())
        if (r.number == number) visit(r);
      return;
    }
    const TRun run = RunOf(number);
    if (run.aside) {
      for (const TWorksheetRecord& r : FAside[static_cast<size_t>(number)].block) visit(r);
    } else if (!FIndex.spread) {
      for (size_t i = run.first; i < run.first + run.count; ++i) visit(FItems[i]);
    } else {
      for (size_t i = run.first; i < run.first + run.count; ++i) visit(FItems[FIndex.order[i]]);
    }
  }
  // Calls `visit(position)` on the position of each record of worksheet `number` in the list
  // (as begin() and operator[] count them), ascending.
  template <typename Visit>
  void ForEachPositionOf(int number, Visit&& visit) const {
    const std::vector<TWorksheetRecord>& items = Items();
    if (FWalked) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].number == number) visit(i);
      return;
    }
    const TRun run = RunOf(number);
    for (size_t i = run.first; i < run.first + run.count; ++i)
      visit(FIndex.spread ? static_cast<size_t>(FIndex.order[i]) : i);
  }
  // The highest worksheet number that holds a record (0 for none).
  int HighestNumber() const;
  // The numbers from 1 up that hold records, ascending.
  std::vector<int> Numbers() const;

  // Puts `block` in place of worksheet `number`'s records: where they stood when they were one
  // run or a new worksheet's go last; where the last of them stood when they were spread out.
  void ReplaceWorksheet(int number, std::vector<TWorksheetRecord>&& block);

  // True makes every lookup walk the list as without an index: tests compare the two ways.
  static void SetWalkedForTest(bool walked) { FWalked = walked; }

 private:
  struct TRun {
    size_t first = 0;
    size_t count = 0;    // 0: the worksheet has no records
    bool aside = false;  // the records are the block held aside
  };
  struct TIndex {
    bool current = false;
    // Some worksheet's records are not one run: runs point into `order`, the positions sorted
    // by worksheet number and then by position; otherwise they point into the list itself.
    bool spread = false;
    std::vector<TRun> runs;  // by worksheet number
    std::vector<uint32_t> order;
  };
  // A worksheet stored with another number of records: its new block, and the run its old
  // records still take in the list (none for a new worksheet).
  struct TAside {
    std::vector<TWorksheetRecord> block;
    size_t first = 0;
    size_t count = 0;
  };

  // The records with every block held aside in its place.
  const std::vector<TWorksheetRecord>& Items() const {
    if (!FAsideNumbers.empty()) PutAsideBlocksInPlace();
    return FItems;
  }
  std::vector<TWorksheetRecord>& MutableItems() {
    Items();
    return FItems;
  }
  void PutAsideBlocksInPlace() const;
  TRun RunOf(int number) const;
  void EnsureIndex() const;
  void DropIndex() const { FIndex.current = false; }

  mutable std::vector<TWorksheetRecord> FItems;
  mutable TIndex FIndex;
  mutable std::vector<TAside> FAside;      // by worksheet number
  mutable std::vector<int> FAsideNumbers;  // in the order they were first held aside
  static inline bool FWalked = false;
};
