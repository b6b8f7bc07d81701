/*
 * Keeps tab-separated lines, an optional sorted key list and one mark bit per line in step by
 * index. A change goes to the base list and, when a sort column is set, to the key list at the
 * same position, then ends in Notify, which makes the cached reading directions stale and tells
 * the owner, or defers that until the outermost EndUpdate. Marks belong to positions, not to
 * lines, so they do not travel when lines move.
 */
#include "tablist/tablist_strings.h"

#include <algorithm>

#include "util/errors.h"
#include "util/words.h"

namespace cantava {

ShortString ColumnText(std::string_view line, std::size_t n) {
  return NthWord(n, line.substr(0, std::min<std::size_t>(line.size(), 255)), TabDelims);
}

namespace {
std::unique_ptr<TStringList> MakeKeyList() {
  auto list = std::make_unique<TStringList>();
  list->SetSorted(true);
  return list;
}
// The line follows its key so that equal keys are ordered by the whole line: key "b" of line
// "a\tb" gives "b\ta\tb".
std::string Entry(const std::string& key, std::string_view line) {
  std::string e = key;
  e += '\t';
  e.append(line);
  return e;
}
}  // namespace

std::string TTabLBStrings::KeyOf(std::string_view s) const {
  if (owner_) return owner_->GetSortStr(sort_by_tab_, s);
  return ColumnText(s, sort_by_tab_).str();
}

void TTabLBStrings::Notify() {
  directions_stale_ = true;  // every change of the lines comes through here
  if (no_notify_ || !owner_) return;
  if (update_count_ > 0)
    changed_while_updating_ = true;
  else
    owner_->ItemsChanged();
}

TTextDirection TTabLBStrings::Direction(std::size_t i) const {
  if (i >= Count()) return TTextDirection::LeftToRight;
  if (directions_stale_ || directions_.size() > Count()) {
    directions_.clear();
    directions_stale_ = false;
  }
  // Worked out only as far as asked: a line reads as the lines above it
  // decide, never as those below, and a page shows a few dozen of a
  // thousand lines.
  TTextDirection previous = directions_.empty() ? TTextDirection::LeftToRight : directions_.back();
  while (directions_.size() <= i) {
    previous = FirstStrongDirection(Strings(directions_.size())).value_or(previous);
    directions_.push_back(previous);
  }
  return directions_[i];
}

// A surplus call is ignored. The flag is reset first, and the count is already 0, so Notify
// reaches the owner directly.
void TTabLBStrings::EndUpdate() {
  if (update_count_ == 0 || --update_count_ > 0 || !changed_while_updating_) return;
  changed_while_updating_ = false;
  Notify();
}

TTabLBUpdate::~TTabLBUpdate() {
  try {
    items_.EndUpdate();
  } catch (...) {
    // Nothing may leave a destructor; the owner refreshes again at the next change.
  }
}

std::size_t TTabLBStrings::Add(std::string_view s, TObject o) {
  std::size_t at;
  if (sort_by_tab_ == 0) {
    at = TStringList::Add(s, o);
  } else {
    // The key list picks the position and the line follows it there. The base Insert is named
    // explicitly because this class's own override would add a second key.
    at = sort_list_->Add(Entry(KeyOf(s), s));
    TStringList::Insert(at, s, o);
  }
  Notify();
  return at;
}

void TTabLBStrings::SetString(std::size_t i, std::string_view s) {
  if (sort_by_tab_ == 0) {
    TStringList::SetString(i, s);
    Notify();
    return;
  }
  TObject o = Objects(i);  // raises for a bad index before anything changes
  std::string line(s);     // s may be the text about to be deleted
  std::string entry = Entry(KeyOf(line), line);
  sort_list_->Delete(i);
  TStringList::Delete(i);
  std::size_t j = sort_list_->Add(entry);
  if (j < Count())
    TStringList::Insert(j, line, o);
  else
    TStringList::Add(line, o);
  Notify();
}

void TTabLBStrings::Insert(std::size_t i, std::string_view s, TObject o) {
  if (sort_by_tab_ == 0) {
    TStringList::Insert(i, s, o);
  } else {
    // With a sort column the index is only checked for range; the key decides the place.
    if (i > Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    std::size_t at = sort_list_->Add(Entry(KeyOf(s), s));
    TStringList::Insert(at, s, o);
  }
  if (!no_notify_ && owner_ && owner_->ItemsCheckStyle() != csNone) SelectRange(-1, -1);
  Notify();
}

void TTabLBStrings::Delete(std::size_t i) {
  TStringList::Delete(i);
  if (sort_list_) sort_list_->Delete(i);
  if (!no_notify_ && owner_ && owner_->ItemsCheckStyle() != csNone) SelectRange(-1, -1);
  Notify();
}

void TTabLBStrings::Clear() {
  TStringList::Clear();
  // Both lists are empty before the owner is called, even in the middle of an update.
  if (sort_list_) sort_list_->Clear();
  if (owner_) owner_->ItemsCleared();
  SelectRange(-1, -1);
  Notify();
}

void TTabLBStrings::Exchange(std::size_t i, std::size_t j) {
  TStringList::Exchange(i, j);
  // Keep the key list aligned with the lines it describes.
  if (sort_list_) sort_list_->TStringList::Exchange(i, j);
  Notify();
}

void TTabLBStrings::SetSortByTab(std::uint8_t n) {
  if (n == sort_by_tab_) return;
  // Stored before Sort runs, since KeyOf reads it. Going back to 0 drops the keys but leaves the
  // lines in their present order, without notifying.
  sort_by_tab_ = n;
  if (n != 0) {
    if (!sort_list_) sort_list_ = MakeKeyList();
    Sort();
  } else {
    sort_list_.reset();
  }
}

void TTabLBStrings::Sort() {
  std::unique_ptr<TStringList> scratch;
  TStringList* keys = sort_list_.get();
  if (keys) {
    keys->Clear();
  } else {
    scratch = MakeKeyList();
    keys = scratch.get();
  }
  TStringList lines;
  std::size_t n = Count();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& line = Strings(i);
    if (sort_by_tab_ != 0)
      keys->Add(Entry(KeyOf(line), line), static_cast<TObject>(i));
    else
      keys->Add(line, static_cast<TObject>(i));
    lines.Add(line, Objects(i));
  }
  bool oldNoNotify = no_notify_;
  no_notify_ = true;
  // The plain clear: the owner's indexes and the marks keep their numbers.
  TStringList::Clear();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = static_cast<std::size_t>(keys->Objects(i));
    TStringList::Add(lines.Strings(j), lines.Objects(j));
  }
  no_notify_ = oldNoNotify;
  Notify();
}

void TTabLBStrings::GrowMarks() {
  // (count - 1) div 8 + 10, truncating toward zero: an empty list needs 10.
  std::ptrdiff_t count = static_cast<std::ptrdiff_t>(Count());
  std::size_t needed = static_cast<std::size_t>((count - 1) / 8 + 10);
  // The buffer can shrink as well as grow, and new bytes start unmarked; 17 lines need 16 / 8 + 10
  // = 12 bytes.
  if (needed != marks_.size()) marks_.resize(needed, 0);
}

bool TTabLBStrings::GetMark(std::ptrdiff_t i) const {
  if (i < 0) return false;
  std::size_t byte = static_cast<std::size_t>(i) / 8;
  if (byte >= marks_.size()) return false;
  return (marks_[byte] >> (i % 8)) & 1;
}

void TTabLBStrings::SetMark(std::ptrdiff_t i, bool on) {
  if (i < 0) return;
  std::size_t byte = static_cast<std::size_t>(i) / 8;
  if (byte >= marks_.size()) GrowMarks();
  // An index still beyond the resized buffer is ignored.
  if (byte >= marks_.size()) return;
  std::uint8_t bit = static_cast<std::uint8_t>(1u << (i % 8));
  if (on)
    marks_[byte] |= bit;
  else
    marks_[byte] &= static_cast<std::uint8_t>(~bit);
}

void TTabLBStrings::SelectRange(std::ptrdiff_t a, std::ptrdiff_t b) {
  std::ptrdiff_t last = static_cast<std::ptrdiff_t>(Count()) - 1;
  // Both ends are held to the last line. With 5 lines, 7 and 2 mark 2 to 4, while 7 and 9 both
  // fall back to 4 and mark that line.
  std::ptrdiff_t lo = std::min({a, b, last});
  std::ptrdiff_t hi = std::min(std::max(a, b), last);
  // Clearing when no mark was ever stored allocates nothing.
  if (hi < 0 && marks_.empty()) return;
  GrowMarks();
  std::fill(marks_.begin(), marks_.end(), 0);
  if (hi < 0) return;
  lo = std::max<std::ptrdiff_t>(lo, 0);
  for (std::ptrdiff_t i = lo; i <= hi; ++i) SetMark(i, true);
}

}  // namespace cantava
