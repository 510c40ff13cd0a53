/*
 * Keeps one vector of records with a lazily built index of runs by worksheet number, and settles
 * changes of size late. ReplaceWorksheet overwrites a block of equal size in place and otherwise
 * parks it in FAside, where the index entry marks it. Reading or changing the list as a whole
 * passes through PutAsideBlocksInPlace, which merges the parked blocks and drops the index; the
 * next lookup rebuilds it in EnsureIndex. These steps also run in const methods, on mutable
 * members, so even a read can move the records.
 */
#include "WorksheetRecordList.h"

#include <algorithm>
#include <iterator>

TWorksheetRecordList& TWorksheetRecordList::operator=(const TWorksheetRecordList& other) {
  if (this != &other) {
    // Copied in full before anything here changes, so a failed allocation leaves this list as it
    // was.
    std::vector<TWorksheetRecord> copy = other.Items();
    FItems = std::move(copy);
    FAside.clear();
    FAsideNumbers.clear();
    DropIndex();
  }
  return *this;
}

// Blocks held aside move along unmerged, which works because the index that marks them moves too.
TWorksheetRecordList::TWorksheetRecordList(TWorksheetRecordList&& other) noexcept
    : FItems(std::move(other.FItems)),
      FIndex(std::move(other.FIndex)),
      FAside(std::move(other.FAside)),
      FAsideNumbers(std::move(other.FAsideNumbers)) {
  other.FItems.clear();
  // A moved index would keep its current flag although its runs are gone, so the source is reset
  // to an empty list that can be used again.
  other.FIndex = {};
  other.FAside.clear();
  other.FAsideNumbers.clear();
}

TWorksheetRecordList& TWorksheetRecordList::operator=(TWorksheetRecordList&& other) noexcept {
  if (this != &other) {
    FItems = std::move(other.FItems);
    FIndex = std::move(other.FIndex);
    FAside = std::move(other.FAside);
    FAsideNumbers = std::move(other.FAsideNumbers);
    other.FItems.clear();
    other.FIndex = {};
    other.FAside.clear();
    other.FAsideNumbers.clear();
  }
  return *this;
}

// The index is dropped once, here: finish changing through the reference before the next lookup,
// which would index the records as they then stand.
std::vector<TWorksheetRecord>& TWorksheetRecordList::Edit() {
  MutableItems();
  DropIndex();
  return FItems;
}

void TWorksheetRecordList::push_back(TWorksheetRecord record) {
  std::vector<TWorksheetRecord>& items = MutableItems();
  const size_t at = items.size();
  const size_t number = record.number;
  items.push_back(std::move(record));
  // With spread records, a new position would have to go into the middle of order, so the index is
  // rebuilt later instead.
  if (!FIndex.current || FIndex.spread) return DropIndex();
  if (number >= FIndex.runs.size()) FIndex.runs.resize(number + 1);
  TRun& run = FIndex.runs[number];
  if (run.count == 0)
    run = {at, 1, false};
  else if (run.first + run.count == at)
    ++run.count;
  else
    DropIndex();
}

void TWorksheetRecordList::EnsureIndex() const {
  // Blocks are held aside only under a current index.
  if (FIndex.current) return;
  FIndex.current = true;
  FIndex.spread = false;
  FIndex.runs.clear();
  FIndex.order.clear();
  for (size_t i = 0; i < FItems.size(); ++i) {
    const size_t n = FItems[i].number;
    if (n >= FIndex.runs.size()) FIndex.runs.resize(n + 1);
    TRun& run = FIndex.runs[n];
    if (run.count == 0) {
      // Numbers 2, 1, 2 give worksheet 2 the run {0, 1}; its next record is at 2, not at 0 + 1, so
      // the list is spread.
      run = {i, 1, false};
    } else if (run.first + run.count == i) {
      ++run.count;
    } else {
      FIndex.spread = true;
    }
  }
  if (!FIndex.spread) return;
  // Spread out: a counting sort of the positions by worksheet number keeps each worksheet's
  // positions ascending.
  for (TRun& run : FIndex.runs) run.count = 0;
  for (const TWorksheetRecord& r : FItems) ++FIndex.runs[r.number].count;
  size_t first = 0;
  for (TRun& run : FIndex.runs) {
    run.first = first;
    first += run.count;
    // The count restarts as the fill position and is back at its full value after the last loop.
    // For numbers 2, 1, 2 order becomes 1, 0, 2.
    run.count = 0;
  }
  FIndex.order.resize(FItems.size());
  for (size_t i = 0; i < FItems.size(); ++i) {
    TRun& run = FIndex.runs[FItems[i].number];
    FIndex.order[run.first + run.count++] = static_cast<uint32_t>(i);
  }
}

TWorksheetRecordList::TRun TWorksheetRecordList::RunOf(int number) const {
  EnsureIndex();
  return number >= 0 && static_cast<size_t>(number) < FIndex.runs.size() ? FIndex.runs[static_cast<size_t>(number)]
                                                                         : TRun{};
}

int TWorksheetRecordList::HighestNumber() const {
  if (FWalked) {
    int highest = 0;
    for (const TWorksheetRecord& r : Items()) highest = std::max<int>(highest, r.number);
    return highest;
  }
  EnsureIndex();
  // Entries at the end can be empty, for instance after a worksheet was replaced by an empty
  // block.
  for (size_t n = FIndex.runs.size(); n-- > 0;)
    if (FIndex.runs[n].count > 0) return static_cast<int>(n);
  return 0;
}

std::vector<int> TWorksheetRecordList::Numbers() const {
  std::vector<int> numbers;
  if (FWalked) {
    for (const TWorksheetRecord& r : Items())
      if (r.number > 0) numbers.push_back(r.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
  }
  EnsureIndex();
  for (size_t n = 1; n < FIndex.runs.size(); ++n)
    if (FIndex.runs[n].count > 0) numbers.push_back(static_cast<int>(n));
  return numbers;
}

// The records of the block must carry this number themselves, since the index is kept without
// looking at them.
void TWorksheetRecordList::ReplaceWorksheet(int number, std::vector<TWorksheetRecord>&& block) {
  if (!FWalked) {
    EnsureIndex();
    if (!FIndex.spread && number >= 0) {
      const size_t n = static_cast<size_t>(number);
      if (n >= FIndex.runs.size()) FIndex.runs.resize(n + 1);
      TRun& run = FIndex.runs[n];
      if (run.aside) {
        // The old records still stand in FItems, so first and count of the aside entry stay as
        // they are.
        FAside[n].block = std::move(block);
        run.count = FAside[n].block.size();
        return;
      }
      if (run.count == block.size()) {
        // The usual case: as many records as before, replaced where they stand.
        std::move(block.begin(), block.end(), FItems.begin() + static_cast<std::ptrdiff_t>(run.first));
        return;
      }
      // Held aside until the list is read whole; a new worksheet's records go last.
      if (n >= FAside.size()) FAside.resize(n + 1);
      TAside& aside = FAside[n];
      aside.first = run.count > 0 ? run.first : FItems.size();
      aside.count = run.count;
      aside.block = std::move(block);
      // The count is that of the new block, so number lookups are right before the merge.
      run = {0, aside.block.size(), true};
      FAsideNumbers.push_back(number);
      return;
    }
  }
  // Records spread out (or walked): the new ones go where the last of them stood, a new
  // worksheet's last.
  std::vector<TWorksheetRecord>& items = MutableItems();
  size_t insertAt = items.size();
  size_t kept = 0;
  bool removed = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].number == number) {
      // Counted in kept records: replacing 5 in 5, 7, 5, 8 ends with insertAt 1, giving 7, the new
      // block, 8.
      insertAt = kept;
      removed = true;
    } else {
      if (kept != i) items[kept] = std::move(items[i]);
      ++kept;
    }
  }
  items.resize(kept);
  if (!removed) insertAt = items.size();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(block.begin()),
               std::make_move_iterator(block.end()));
  DropIndex();
}

void TWorksheetRecordList::PutAsideBlocksInPlace() const {
  size_t total = FItems.size();
  for (int n : FAsideNumbers) {
    const TAside& aside = FAside[static_cast<size_t>(n)];
    total = total - aside.count + aside.block.size();
  }
  std::vector<TWorksheetRecord> out;
  out.reserve(total);
  for (size_t i = 0; i < FItems.size(); ++i) {
    const size_t n = FItems[i].number;
    if (n < FIndex.runs.size() && FIndex.runs[n].aside) {
      TAside& aside = FAside[n];
      // The block goes out once, at the first old position; the other old records are skipped.
      if (i == aside.first) std::move(aside.block.begin(), aside.block.end(), std::back_inserter(out));
      continue;
    }
    out.push_back(std::move(FItems[i]));
  }
  // New worksheets, in the order they were stored.
  for (int n : FAsideNumbers) {
    TAside& aside = FAside[static_cast<size_t>(n)];
    if (aside.count == 0) std::move(aside.block.begin(), aside.block.end(), std::back_inserter(out));
    aside = {};
  }
  FAsideNumbers.clear();
  FItems = std::move(out);
  // Dropped last, because the loop above needs the aside marks in the runs.
  DropIndex();
}
