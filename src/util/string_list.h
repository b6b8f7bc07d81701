#pragma once
// A list of strings with one object value each, as the platform's string list:
// unsorted by default; in Sorted mode duplicates are accepted and Add inserts
// by binary search in front of equal strings. Comparison is CompareText.
// The editing operations are virtual so that a derived list (the list box's
// items) sees every line a reader adds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

class TStringList {
 public:
  using TObject = std::intptr_t;

  TStringList() = default;
  virtual ~TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // Index errors raise EListError. Inline: loading a track walks every line
  // of a long lyric file several times.
  const std::string& Strings(std::size_t i) const {
    CheckIndex(i);
    return items_[i].text;
  }
  virtual void SetString(std::size_t i, std::string_view s);
  TObject Objects(std::size_t i) const {
    CheckIndex(i);
    return items_[i].object;
  }
  virtual void SetObject(std::size_t i, TObject o);
  const std::string& operator[](std::size_t i) const { return Strings(i); }

  // Appends (or, in Sorted mode, inserts at the sorted place); answers the index.
  virtual std::size_t Add(std::string_view s, TObject o = 0);
  virtual void Insert(std::size_t i, std::string_view s, TObject o = 0);
  virtual void Delete(std::size_t i);
  virtual void Clear();
  virtual void Exchange(std::size_t i, std::size_t j);
  // Replaces the lines with copies of the other's (through Clear and Add).
  void Assign(const TStringList& other);
  // Index of the first string equal to s by CompareText; -1 when none.
  std::ptrdiff_t IndexOf(std::string_view s) const;
  // Index of the first item with that object; -1 when none.
  std::ptrdiff_t IndexOfObject(TObject o) const;

  // The platform's quicksort (not stable), by CompareText.
  virtual void Sort();
  bool Sorted() const { return sorted_; }
  // Turning Sorted on sorts the list.
  void SetSorted(bool on);
  // Binary search in a sorted list: true when found; index := the first
  // position whose string is not less than s.
  bool Find(std::string_view s, std::size_t& index) const;

  // The lines joined, each followed by CR LF.
  std::string Text() const;

  // Called after every change, when assigned.
  std::function<void()> OnChange;

 protected:
  virtual int CompareStrings(std::string_view a, std::string_view b) const;
  void Changed();

 private:
  struct TItem {
    std::string text;
    TObject object = 0;
  };
  void QuickSort(std::ptrdiff_t l, std::ptrdiff_t r);
  void CheckIndex(std::size_t i) const {
    if (i >= items_.size()) ThrowIndexError(i);
  }
  [[noreturn]] static void ThrowIndexError(std::size_t i);

  std::vector<TItem> items_;
  bool sorted_ = false;
};

}  // namespace cantava
