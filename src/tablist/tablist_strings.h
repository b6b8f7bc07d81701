#pragma once
// The item list of the tab-column list box: lines of tab-separated columns,
// optionally kept ordered by one column, with one mark bit per line (the
// multi-selection or the check marks of the owning box). Portable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"
#include "util/string_list.h"
#include "util/text_direction.h"

namespace cantava {

enum TCheckStyle : std::uint8_t { csNone, csSquareX, csSquareCheck, csThinX, csRound, cs2D, csDefault };

// Column n (from 1) of a line as sorting and key search see it: the n-th
// tab-delimited word of the line's first 255 characters; empty columns do not
// count. (Painting splits at every single tab instead.)
ShortString ColumnText(std::string_view line, std::size_t n);

// What the list tells the box that owns it, and asks of it.
class TTabLBStringsOwner {
 public:
  virtual ~TTabLBStringsOwner() = default;
  virtual void ItemsChanged() = 0;
  // The sort key of an item for column n.
  virtual std::string GetSortStr(std::uint8_t n, std::string_view item) = 0;
  // The list was cleared: top 0, no current and no checked item, no events.
  virtual void ItemsCleared() = 0;
  virtual TCheckStyle ItemsCheckStyle() const = 0;
};

class TTabLBStrings : public TStringList {
 public:
  explicit TTabLBStrings(TTabLBStringsOwner* owner = nullptr) : owner_(owner) {}
  TTabLBStrings(const TTabLBStrings&) = delete;
  TTabLBStrings& operator=(const TTabLBStrings&) = delete;

  std::size_t Add(std::string_view s, TObject o = 0) override;
  void SetString(std::size_t i, std::string_view s) override;
  // With a sort column set the line goes to its sorted place (as Add), so the
  // key list stays aligned with the lines; otherwise at the index.
  void Insert(std::size_t i, std::string_view s, TObject o = 0) override;
  void Delete(std::size_t i) override;
  void Clear() override;
  void Exchange(std::size_t i, std::size_t j) override;
  // Reorders all lines by the sort column (or by whole lines without one).
  void Sort() override;

  std::uint8_t SortByTab() const { return sort_by_tab_; }
  void SetSortByTab(std::uint8_t n);
  // The key list: key, tab, line for every item, index-aligned with the items;
  // null while no sort column is set.
  const TStringList* SortList() const { return sort_list_.get(); }

  bool GetMark(std::ptrdiff_t i) const;
  void SetMark(std::ptrdiff_t i, bool on);
  // Clears all marks, then marks a..b (either order); (-1, -1) clears all.
  void SelectRange(std::ptrdiff_t a, std::ptrdiff_t b);
  std::size_t MarkBufferSize() const { return marks_.size(); }

  // Between BeginUpdate and the matching EndUpdate (calls nest) the owner is
  // not told about each change; the last EndUpdate tells it once, if anything
  // changed, so that a fill of many lines refreshes the page and the scroll
  // bar once. Clear still resets the owner's indexes at once.
  void BeginUpdate() { ++update_count_; }
  void EndUpdate();
  bool Updating() const { return update_count_ > 0; }

  // Which way line i reads: by its first strong character, or, with none, as
  // the line before it (the first such line left to right). Worked out once
  // after a change, for the lines up to the furthest one asked about, so a
  // fill of many lines costs one pass over what is shown. An index outside
  // the list reads left to right.
  TTextDirection Direction(std::size_t i) const;

 private:
  std::string KeyOf(std::string_view s) const;
  void Notify();
  void GrowMarks();
  bool ClearsMarks() const { return owner_ && !no_notify_ && owner_->ItemsCheckStyle() != csNone; }

  TTabLBStringsOwner* owner_;
  std::uint8_t sort_by_tab_ = 0;
  std::unique_ptr<TStringList> sort_list_;
  bool no_notify_ = false;
  int update_count_ = 0;
  bool changed_while_updating_ = false;
  std::vector<std::uint8_t> marks_;
  mutable std::vector<TTextDirection> directions_;
  mutable bool directions_stale_ = true;
};

// BeginUpdate for the life of the object, EndUpdate when it goes.
class TTabLBUpdate {
 public:
  explicit TTabLBUpdate(TTabLBStrings& items) : items_(items) { items_.BeginUpdate(); }
  ~TTabLBUpdate();
  TTabLBUpdate(const TTabLBUpdate&) = delete;
  TTabLBUpdate& operator=(const TTabLBUpdate&) = delete;

 private:
  TTabLBStrings& items_;
};

}  // namespace cantava
