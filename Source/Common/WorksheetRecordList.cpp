#include "WorksheetRecordList.h"

#include <algorithm>
#include <iterator>

TWorksheetRecordList& TWorksheetRecordList::operator=(const TWorksheetRecordList& other) {
  if (this != &other) {
    std::vector<TWorksheetRecord> copy = other.Items();
    items_ = std::move(copy);
    aside_.clear();
    asideNumbers_.clear();
    DropIndex();
  }
  return *this;
}

TWorksheetRecordList::TWorksheetRecordList(TWorksheetRecordList&& other) noexcept
    : items_(std::move(other.items_)),
      index_(std::move(other.index_)),
      aside_(std::move(other.aside_)),
      asideNumbers_(std::move(other.asideNumbers_)) {
  other.items_.clear();
  other.index_ = {};
  other.aside_.clear();
  other.asideNumbers_.clear();
}

TWorksheetRecordList& TWorksheetRecordList::operator=(TWorksheetRecordList&& other) noexcept {
  if (this != &other) {
    items_ = std::move(other.items_);
    index_ = std::move(other.index_);
    aside_ = std::move(other.aside_);
    asideNumbers_ = std::move(other.asideNumbers_);
    other.items_.clear();
    other.index_ = {};
    other.aside_.clear();
    other.asideNumbers_.clear();
  }
  return *this;
}

std::vector<TWorksheetRecord>& TWorksheetRecordList::Edit() {
  MutableItems();
  DropIndex();
  return items_;
}

void TWorksheetRecordList::push_back(TWorksheetRecord record) {
  std::vector<TWorksheetRecord>& items = MutableItems();
  const size_t at = items.size();
  const size_t number = record.number;
  items.push_back(std::move(record));
  if (!index_.current || index_.spread) return DropIndex();
  if (number >= index_.runs.size()) index_.runs.resize(number + 1);
  TRun& run = index_.runs[number];
  if (run.count == 0)
    run = {at, 1, false};
  else if (run.first + run.count == at)
    ++run.count;
  else
    DropIndex();
}

void TWorksheetRecordList::EnsureIndex() const {
  // Blocks are held aside only under a current index.
  if (index_.current) return;
  index_.current = true;
  index_.spread = false;
  index_.runs.clear();
  index_.order.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const size_t n = items_[i].number;
    if (n >= index_.runs.size()) index_.runs.resize(n + 1);
    TRun& run = index_.runs[n];
    if (run.count == 0) {
      run = {i, 1, false};
    } else if (run.first + run.count == i) {
      ++run.count;
    } else {
      index_.spread = true;
    }
  }
  if (!index_.spread) return;
  // Spread out: a counting sort of the positions by worksheet number keeps each worksheet's
  // positions ascending.
  for (TRun& run : index_.runs) run.count = 0;
  for (const TWorksheetRecord& r : items_) ++index_.runs[r.number].count;
  size_t first = 0;
  for (TRun& run : index_.runs) {
    run.first = first;
    first += run.count;
    run.count = 0;
  }
  index_.order.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    TRun& run = index_.runs[items_[i].number];
    index_.order[run.first + run.count++] = static_cast<uint32_t>(i);
  }
}

TWorksheetRecordList::TRun TWorksheetRecordList::RunOf(int number) const {
  EnsureIndex();
  return number >= 0 && static_cast<size_t>(number) < index_.runs.size() ? index_.runs[static_cast<size_t>(number)]
                                                                         : TRun{};
}

int TWorksheetRecordList::HighestNumber() const {
  if (walked_) {
    int highest = 0;
    for (const TWorksheetRecord& r : Items()) highest = std::max<int>(highest, r.number);
    return highest;
  }
  EnsureIndex();
  for (size_t n = index_.runs.size(); n-- > 0;)
    if (index_.runs[n].count > 0) return static_cast<int>(n);
  return 0;
}

std::vector<int> TWorksheetRecordList::Numbers() const {
  std::vector<int> numbers;
  if (walked_) {
    for (const TWorksheetRecord& r : Items())
      if (r.number > 0) numbers.push_back(r.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
  }
  EnsureIndex();
  for (size_t n = 1; n < index_.runs.size(); ++n)
    if (index_.runs[n].count > 0) numbers.push_back(static_cast<int>(n));
  return numbers;
}

void TWorksheetRecordList::ReplaceWorksheet(int number, std::vector<TWorksheetRecord>&& block) {
  if (!walked_) {
    EnsureIndex();
    if (!index_.spread && number >= 0) {
      const size_t n = static_cast<size_t>(number);
      if (n >= index_.runs.size()) index_.runs.resize(n + 1);
      TRun& run = index_.runs[n];
      if (run.aside) {
        aside_[n].block = std::move(block);
        run.count = aside_[n].block.size();
        return;
      }
      if (run.count == block.size()) {
        // The usual case: as many records as before, replaced where they stand.
        std::move(block.begin(), block.end(), items_.begin() + static_cast<std::ptrdiff_t>(run.first));
        return;
      }
      // Held aside until the list is read whole; a new worksheet's records go last.
      if (n >= aside_.size()) aside_.resize(n + 1);
      TAside& aside = aside_[n];
      aside.first = run.count > 0 ? run.first : items_.size();
      aside.count = run.count;
      aside.block = std::move(block);
      run = {0, aside.block.size(), true};
      asideNumbers_.push_back(number);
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
  size_t total = items_.size();
  for (int n : asideNumbers_) {
    const TAside& aside = aside_[static_cast<size_t>(n)];
    total = total - aside.count + aside.block.size();
  }
  std::vector<TWorksheetRecord> out;
  out.reserve(total);
  for (size_t i = 0; i < items_.size(); ++i) {
    const size_t n = items_[i].number;
    if (n < index_.runs.size() && index_.runs[n].aside) {
      TAside& aside = aside_[n];
      if (i == aside.first) std::move(aside.block.begin(), aside.block.end(), std::back_inserter(out));
      continue;
    }
    out.push_back(std::move(items_[i]));
  }
  // New worksheets, in the order they were stored.
  for (int n : asideNumbers_) {
    TAside& aside = aside_[static_cast<size_t>(n)];
    if (aside.count == 0) std::move(aside.block.begin(), aside.block.end(), std::back_inserter(out));
    aside = {};
  }
  asideNumbers_.clear();
  items_ = std::move(out);
  DropIndex();
}
