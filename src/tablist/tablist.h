#pragma once
// The tab-column list control: TCustomTabLB (frame, page geometry with three
// line heights, scroll bar wiring, keyboard, mouse and key search, painting),
// TStringsTabLB (the list box over TTabLBStrings) and TTabLBHeader (the optional
// row of resizable column captions above it).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tablist/Scroll32.h"
#include "tablist/header_sections.h"
#include "tablist/tablist_rules.h"
#include "tablist/tablist_strings.h"
#include "tablist/zubheb.h"
#include "ui/controls_win32.h"

namespace cantava {

class TTabLBHeader;

using TTabLBChangeEvent = std::function<void(TComponent* sender, int oldItem, int newItem)>;
using TKeySearchEvent = std::function<void(TComponent* sender, TBoundedString<80>& keys)>;
using TGetSortStrEvent = std::function<void(TComponent* sender, std::uint8_t byTab, const std::string& item,
                                            std::string& sortStr)>;
using TCheckedEvent = std::function<void(TComponent* sender, int idx)>;
using TSectionEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int section)>;
using TSectionDblClickEvent = std::function<void(TComponent* sender, int section)>;
using TSectionSizeEvent = std::function<void(TComponent* sender, int section, int width)>;

enum TLBOption : std::uint8_t { lboptNoUnCheck = 1 };
using TLBOptions = std::uint8_t;

class TCustomTabLB : public TCustomControl {
 public:
  explicit TCustomTabLB(TComponent* owner);
  ~TCustomTabLB() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  TColor SelCol() const { return selCol_; }
  void SetSelCol(TColor c);
  TColor SelNoFocusCol() const { return selNoFocusCol_; }
  void SetSelNoFocusCol(TColor c);
  TFont& SelFont() { return *selFont_; }
  void SetSelFont(const TFont& f) { selFont_->Assign(f); }
  TFont& SelNoFocusFont() { return *selNoFocusFont_; }
  void SetSelNoFocusFont(const TFont& f) { selNoFocusFont_->Assign(f); }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  std::uint8_t BevelWidthUp() const { return bevelWidthUp_; }
  void SetBevelWidthUp(std::uint8_t w);
  std::uint8_t BevelWidthDown() const { return bevelWidthDown_; }
  void SetBevelWidthDown(std::uint8_t w);
  bool GripMouseMode() const { return gripMouseMode_; }
  void SetGripMouseMode(bool on) { gripMouseMode_ = on; }
  bool Hebrew() const { return hebrew_; }
  void SetHebrew(bool on);
  bool HebrewFlip() const { return hebrewFlip_; }
  void SetHebrewFlip(bool on);
  bool HideScrollbar() const { return hideScrollbar_; }
  void SetHideScrollbar(bool on) { hideScrollbar_ = on; }
  int KeySearchTab() const { return keySearchTab_; }
  void SetKeySearchTab(int tab) { keySearchTab_ = tab < 0 ? 0 : tab > 255 ? 255 : tab; }
  int KeySearchOfs() const { return keySearchOfs_; }
  void SetKeySearchOfs(int ofs) { keySearchOfs_ = ofs; }
  int TextMargin() const { return textMargin_; }
  void SetTextMargin(int m);
  int ItemsPerPage() const { return itemsPerPage_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  int SelItemHeight() const { return selItemHeight_; }
  void SetSelItemHeight(int h);
  int SelNoFocItemHeight() const { return selNoFocItemHeight_; }
  void SetSelNoFocItemHeight(int h);
  TTabLBHeader* Header() const { return header_; }
  void SetHeader(TTabLBHeader* header);
  bool atTop() const { return atTop_; }
  bool atBottom() const { return atBottom_; }
  TLBOptions LBOptions() const { return lbOptions_; }
  void SetLBOptions(TLBOptions o) { lbOptions_ = o; }

  TTabLBChangeEvent OnChange;
  TKeySearchEvent OnKeySearch;

  // After the properties were set in one go (as a form file would): lay out.
  virtual void Loaded();

  // What the last paint drew: ' ' per normal row, '*' per highlighted one.
  const std::string& RowMap() const { return rowMap_; }
  const TBoundedString<80>& KeySearchBuffer() const { return keySearchBuffer_; }
  int VisibleCount() const { return visibleCount_; }
  int PageCapacity() const { return pageCapacity_; }
  int FrameWidth() const { return frameWidth_; }
  bool HasFocus() const { return hasFocus_; }
  bool ScrollbarShown() const { return scrollbarShown_; }
  TScrollbar32& Scrollbar() { return *scrollbar_; }
  // The page row under a client point, or -1.
  int HitRow(int x, int y) const;

  // The virtual operations a list supplies.
  virtual void GetRowItem(int row, std::string& text, bool& selected, bool& current);
  virtual void DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                        bool current, bool useColorTable, const std::string& text);
  virtual void SelectRow(int row, TShiftState shift) {}
  virtual void MoveCurrent(TMove move, TShiftState shift) {}
  virtual void ScrollView(TMove move) {}
  virtual void ScrollPosition(int pos) {}
  virtual void ScrollTrack(int pos) {}
  virtual void UpdateScrollbar() {}
  virtual void KeySearch(TBoundedString<80>& keys) {}
  virtual void HeaderSectionClick(TMouseButton button, TShiftState shift, int section) {}

  void KeyDown(TKeyCode& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  bool DialogChar(char key, TShiftState shift) override { return false; }

 protected:
  friend class TTabLBHeader;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void BoundsChanged(bool size_changed) override;
  void ChangeScale(int m, int d) override;
  void CreateParams(TCreateParams& params) override;
  bool WantSpecialKey(TKeyCode key, TShiftState shift) override;
  LRESULT DialogCode(WPARAM wp, LPARAM lp) override;
  void DoEnter() override;
  void DoExit() override;

  void UpdateLayout();
  void ShowScrollbar(bool on);
  void ClearKeySearch() { keySearchBuffer_.clear(); }
  void Changed() { Invalidate(); }
  void RepaintWithHeader();
  int ScrollbarWidth() const;
  void ScrollbarScrolled(TScrollCode code, int& pos);
  void FitHeaderToWidth();

  // Page state, set by the list.
  int itemsPerPage_ = -1;
  int pageCapacity_ = -1;
  int visibleCount_ = 0;
  bool atTop_ = false, atBottom_ = false;
  int textMargin_ = 0;
  TBoundedString<80> keySearchBuffer_;
  // A colour per column (-1: none) and an alignment byte per column (0: the
  // Hebrew flag decides); nothing changes them.
  TColorTable colorTable_;
  std::array<std::uint8_t, 21> columnAlign_{};

 private:
  TAlignment alignment_ = taLeftJustify;
  TColor selCol_ = 0x800000;
  TColor selNoFocusCol_ = clWhite;
  std::unique_ptr<TFont> selFont_, selNoFocusFont_;
  TBevelCut bevelInner_ = bvNone, bevelOuter_ = bvLowered;
  int bevelWidth_ = 1, borderWidth_ = 1;
  TBorderStyle borderStyle_ = bsNone;
  std::uint8_t bevelWidthUp_ = 0, bevelWidthDown_ = 0;
  bool gripMouseMode_ = false;
  bool hebrew_ = false, hebrewFlip_ = false, hideScrollbar_ = false;
  int keySearchTab_ = 0, keySearchOfs_ = 0;
  int itemHeight_ = 25, selItemHeight_ = 25, selNoFocItemHeight_ = 25;
  TTabLBHeader* header_ = nullptr;
  TLBOptions lbOptions_ = 0;
  int frameWidth_ = 2;
  bool hasFocus_ = false;
  bool scrollbarShown_ = false;
  std::string rowMap_;
  TScrollbar32* scrollbar_ = nullptr;
};

class TStringsTabLB : public TCustomTabLB, public TTabLBStringsOwner {
 public:
  explicit TStringsTabLB(TComponent* owner);
  ~TStringsTabLB() override;

  TTabLBStrings& Items() { return *items_; }
  void SetItems(const TStringList& lines) { items_->Assign(lines); }
  void ClearItems() { items_->Clear(); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int v);
  int selIndex() const { return selIndex_; }
  void SetselIndex(int v);
  std::uint8_t SortByTab() const { return sortByTab_; }
  void SetSortByTab(std::uint8_t n);
  bool HeaderDblClickSort() const { return headerDblClickSort_; }
  void SetHeaderDblClickSort(bool on) { headerDblClickSort_ = on; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool on);
  TCheckStyle CheckStyle() const { return checkStyle_; }
  void SetCheckStyle(TCheckStyle s);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int v) { ScrollView(TMove::Between(topIndex_, v)); }
  // With multi-selection the item's mark; otherwise the one checked item.
  void SetChecked(int i, bool on);
  bool IsItemMarked(int i) const;

  TGetSortStrEvent OnGetSortStr;
  TCheckedEvent OnChecked;

  void Loaded() override;
  void GetRowItem(int row, std::string& text, bool& selected, bool& current) override;
  void DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                bool current, bool useColorTable, const std::string& text) override;
  void SelectRow(int row, TShiftState shift) override;
  void MoveCurrent(TMove move, TShiftState shift) override;
  void ScrollView(TMove move) override;
  void ScrollPosition(int pos) override { ScrollView(TMove::Between(topIndex_, pos)); }
  void ScrollTrack(int pos) override { ScrollView(TMove::Between(topIndex_, pos)); }
  void UpdateScrollbar() override;
  void KeySearch(TBoundedString<80>& keys) override;
  void HeaderSectionClick(TMouseButton button, TShiftState shift, int section) override;
  void SetTop(int t);

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void ItemsChanged() override { ScrollView(0); }
  std::string GetSortStr(std::uint8_t n, std::string_view item) override;
  void ItemsCleared() override;
  TCheckStyle ItemsCheckStyle() const override { return checkStyle_; }
  int Count() const { return static_cast<int>(items_->Count()); }
  void DrawCheckBox(int row, const TRect& rect);

  std::unique_ptr<TTabLBStrings> items_;
  int itemIndex_ = -1, selIndex_ = -1, topIndex_ = 0;
  std::uint8_t sortByTab_ = 0;
  bool headerDblClickSort_ = false, multiSelect_ = false;
  int selectionAnchor_ = -1;
  TCheckStyle checkStyle_ = csNone;
};

class TTabLBHeader : public TCustomControl, public THeaderStringsOwner {
 public:
  explicit TTabLBHeader(TComponent* owner);
  ~TTabLBHeader() override;

  THeaderStrings& Sections() { return *sections_; }
  void SetSections(const TStringList& captions) { sections_->Assign(captions); }
  bool AllowResize() const { return allowResize_; }
  void SetAllowResize(bool on) { allowResize_ = on; }
  bool AutoSectResize() const { return autoSectResize_; }
  void SetAutoSectResize(bool on) { autoSectResize_ = on; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  bool Hebrew() const { return hebrew_; }
  void SetHebrew(bool on);
  TColor selSectionCol() const { return selSectionCol_; }
  void SetselSectionCol(TColor c);
  TCustomTabLB* ListBox() const { return listBox_; }

  // The effective width of section i (the last, or with Hebrew the first, takes the rest).
  int SectionWidth(int i) const;
  void SetSectionWidth(int i, int w);
  void MarkSection(int i, TColor colour);
  int MarkedSection() const { return markedSection_; }
  // The section under a client X, or -1.
  int SectionAt(int x) const;

  TSectionEvent OnSectionDown;
  TSectionDblClickEvent OnSectionDblClick;
  TSectionSizeEvent OnSizing, OnSized;

 protected:
  friend class TCustomTabLB;
  virtual void Sizing(int section, int width);
  virtual void Sized(int section, int width);
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void ChangeScale(int m, int d) override;
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  int CaptionTextWidth(std::string_view caption) override;
  void SectionsChanged() override { Invalidate(); }
  void SectionsRedraw(bool on) override;
  int ListMargin() const;
  // Finds the boundary under X: the sizing cursor is offered there.
  void UpdateSizingCursor(int x);

  std::unique_ptr<THeaderStrings> sections_;
  bool allowResize_ = true, autoSectResize_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  bool hebrew_ = false;
  TColor selSectionCol_ = -1;
  TCustomTabLB* listBox_ = nullptr;
  int markedSection_ = -1;
  int resizeSection_ = 0;
  bool sizingCursorShown_ = false;
  int grabOffset_ = 0;
};

}  // namespace cantava
