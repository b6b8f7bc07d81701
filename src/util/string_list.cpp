/*
 * Keeps strings with their object values and reports edits through OnChange, after the items are
 * updated, so a handler sees the new state. Once sorted_ is set, Add and IndexOf both rely on the
 * binary search in Find, which needs the items in CompareStrings order. That comparison is
 * virtual: an override changes searching and sorting together.
 */
#include "util/string_list.h"

#include <utility>

#include "util/compare_text.h"
#include "util/errors.h"

namespace cantava {

void TStringList::ThrowIndexError(std::size_t i) {
  throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

void TStringList::Changed() {
  // Calling an empty std::function would throw, so an unassigned handler is skipped.
  if (OnChange) OnChange();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return CompareText(a, b);
}

void TStringList::SetString(std::size_t i, std::string_view s) {
  CheckIndex(i);
  items_[i].text.assign(s);
  Changed();
}

void TStringList::SetObject(std::size_t i, TObject o) {
  CheckIndex(i);
  items_[i].object = o;
  Changed();
}

bool TStringList::Find(std::string_view s, std::size_t& index) const {
  // The platform's loop: on a match keep searching to the left, so equal
  // strings are found at their first place and new ones go in front of them.
  std::ptrdiff_t l = 0, h = static_cast<std::ptrdiff_t>(items_.size()) - 1;
  // Kept apart because the search goes on after a match. Looking for b in a, b, b, c hits index 1,
  // then tries index 0, and ends with l at 1.
  bool found = false;
  while (l <= h) {
    std::ptrdiff_t i = (l + h) / 2;
    int c = CompareStrings(items_[static_cast<std::size_t>(i)].text, s);
    if (c < 0) {
      l = i + 1;
    } else {
      h = i - 1;
      if (c == 0) found = true;
    }
  }
  // l is now the first place whose string is not less than s, or the item count when all are less;
  // Add inserts there.
  index = static_cast<std::size_t>(l);
  return found;
}

std::size_t TStringList::Add(std::string_view s, TObject o) {
  std::size_t at = items_.size();
  // The answer is ignored: a duplicate is welcome, and only the place matters.
  if (sorted_) Find(s, at);
  // Appending is the usual case (a file read line by line): no insert.
  if (at == items_.size())
    items_.push_back(TItem{std::string(s), o});
  else
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), TItem{std::string(s), o});
  Changed();
  return at;
}

void TStringList::Insert(std::size_t i, std::string_view s, TObject o) {
  // i may equal the count, which appends; CheckIndex would refuse that.
  if (i > items_.size()) ThrowIndexError(i);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), TItem{std::string(s), o});
  Changed();
}

void TStringList::Delete(std::size_t i) {
  CheckIndex(i);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStringList::Exchange(std::size_t i, std::size_t j) {
  CheckIndex(i);
  CheckIndex(j);
  std::swap(items_[i], items_[j]);
  Changed();
}

void TStringList::Assign(const TStringList& other) {
  if (&other == this) return;
  // Through Clear and Add, as the platform does, so a sorted or derived list
  // places every line itself.
  std::vector<TItem> copy = other.items_;
  // Clear and each Add report on their own: three lines assigned over a filled list call OnChange
  // four times.
  Clear();
  for (const TItem& item : copy) Add(item.text, item.object);
}

std::ptrdiff_t TStringList::IndexOf(std::string_view s) const {
  if (sorted_) {
    std::size_t at = 0;
    return Find(s, at) ? static_cast<std::ptrdiff_t>(at) : -1;
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (CompareStrings(items_[i].text, s) == 0) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

std::ptrdiff_t TStringList::IndexOfObject(TObject o) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].object == o) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void TStringList::QuickSort(std::ptrdiff_t l, std::ptrdiff_t r) {
  auto at = [this](std::ptrdiff_t k) -> const std::string& {
    return items_[static_cast<std::size_t>(k)].text;
  };
  std::ptrdiff_t i, j;
  do {
    i = l;
    j = r;
    std::ptrdiff_t p = (l + r) / 2;
    do {
      while (CompareStrings(at(i), at(p)) < 0) ++i;
      while (CompareStrings(at(j), at(p)) > 0) --j;
      if (i <= j) {
        std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
        // The pivot is followed by index, so p must move when a swap moves it. In b, d, c the
        // pivot d goes from 1 to 2, and p with it.
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    // Recursion takes the left part; the outer loop goes on with the right.
    if (l < j) QuickSort(l, j);
    l = i;
  } while (i < r);
}

void TStringList::Sort() {
  // QuickSort runs its body before testing the bounds, so an empty list must not reach it.
  if (items_.size() > 1) QuickSort(0, static_cast<std::ptrdiff_t>(items_.size()) - 1);
  Changed();
}

void TStringList::SetSorted(bool on) {
  if (on == sorted_) return;
  // Sorting comes before the flag, since Find trusts the order once it is set. Turning it off
  // leaves the items where they are.
  if (on) Sort();
  sorted_ = on;
}

std::string TStringList::Text() const {
  std::string out;
  for (const TItem& item : items_) {
    out += item.text;
    // The last line gets its CR LF too, so one empty line gives two characters and an empty list
    // none.
    out += "\r\n";
  }
  return out;
}

}  // namespace cantava
