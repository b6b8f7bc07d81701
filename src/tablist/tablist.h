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

// Declared ahead because the list and the header refer to each other.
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

// A bit for TLBOptions. It stops a click from unchecking an item; SetChecked called from code
// isn't bound by it.
enum TLBOption : std::uint8_t { lboptNoUnCheck = 1 };
using TLBOptions = std::uint8_t;

class TCustomTabLB : public TCustomControl {
 public:
  explicit TCustomTabLB(TComponent* owner);
  ~TCustomTabLB() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  TColor SelCol() const { return sel_col_; }
  void SetSelCol(TColor c);
  TColor SelNoFocusCol() const { return sel_no_focus_col_; }
  void SetSelNoFocusCol(TColor c);
  TFont& SelFont() { return *sel_font_; }
  void SetSelFont(const TFont& f) { sel_font_->Assign(f); }
  TFont& SelNoFocusFont() { return *sel_no_focus_font_; }
  void SetSelNoFocusFont(const TFont& f) { sel_no_focus_font_->Assign(f); }
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut b) {
    bevel_inner_ = b;
    UpdateLayout();
    Invalidate();
  }
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut b);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int w) {
    bevel_width_ = w;
    UpdateLayout();
    Invalidate();
  }
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle s) {
    if (s == border_style_) return;
    border_style_ = s;
    if (HandleAllocated()) RecreateWnd();
  }
  std::uint8_t BevelWidthUp() const { return bevel_width_up_; }
  void SetBevelWidthUp(std::uint8_t w) {
    bevel_width_up_ = w;
    Invalidate();
  }
  std::uint8_t BevelWidthDown() const { return bevel_width_down_; }
  void SetBevelWidthDown(std::uint8_t w) {
    bevel_width_down_ = w;
    Invalidate();
  }
  bool GripMouseMode() const { return grip_mouse_mode_; }
  void SetGripMouseMode(bool on) { grip_mouse_mode_ = on; }
  bool Hebrew() const { return hebrew_; }
  void SetHebrew(bool on) {
    hebrew_ = on;
    UpdateLayout();
    Invalidate();
  }
  bool HebrewFlip() const { return hebrew_flip_; }
  void SetHebrewFlip(bool on) {
    hebrew_flip_ = on;
    Invalidate();
  }
  bool HideScrollbar() const { return hide_scrollbar_; }
  void SetHideScrollbar(bool on) { hide_scrollbar_ = on; }
  int KeySearchTab() const { return key_search_tab_; }
  void SetKeySearchTab(int tab) { key_search_tab_ = tab < 0 ? 0 : tab > 255 ? 255 : tab; }
  int KeySearchOfs() const { return key_search_ofs_; }
  void SetKeySearchOfs(int ofs) { key_search_ofs_ = ofs; }
  int TextMargin() const { return text_margin_; }
  void SetTextMargin(int m) {
    if (m == text_margin_) return;
    text_margin_ = m;
    RepaintWithHeader();
  }
  int ItemsPerPage() const { return items_per_page_; }
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int h);
  int SelItemHeight() const { return sel_item_height_; }
  void SetSelItemHeight(int h);
  int SelNoFocItemHeight() const { return sel_no_foc_item_height_; }
  void SetSelNoFocItemHeight(int h);
  TTabLBHeader* Header() const { return header_; }
  void SetHeader(TTabLBHeader* header);
  bool atTop() const { return at_top_; }
  bool atBottom() const { return at_bottom_; }
  TLBOptions LBOptions() const { return lb_options_; }
  void SetLBOptions(TLBOptions o) { lb_options_ = o; }

  // TStringsTabLB raises this after the move and the scrolling are done, and only if the index
  // really changed. An index of -1 stands for no current item.
  TTabLBChangeEvent OnChange;
  TKeySearchEvent OnKeySearch;

  // After the properties were set in one go (as a form file would): lay out.
  virtual void Loaded();

  // What the last paint drew: ' ' per normal row, '*' per highlighted one.
  const std::string& RowMap() const { return row_map_; }
  const TBoundedString<80>& KeySearchBuffer() const { return key_search_buffer_; }
  int VisibleCount() const { return visible_count_; }
  int PageCapacity() const { return page_capacity_; }
  int FrameWidth() const { return frame_width_; }
  bool HasFocus() const { return has_focus_; }
  bool ScrollbarShown() const { return scrollbar_shown_; }
  TScrollbar32& Scrollbar() { return *scrollbar_; }
  // The page row under a client point, or -1.
  int HitRow(int x, int y) const;

  // The virtual operations a list supplies.
  virtual void GetRowItem(int row, std::string& text, bool& selected, bool& current);
  virtual void DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                        bool current, bool useColorTable, const std::string& text);
  // Which way the text of a page row reads.
  virtual TTextDirection RowDirection(int row) const { return TTextDirection::LeftToRight; }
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
  void ClearKeySearch() { key_search_buffer_.clear(); }
  void Changed() { Invalidate(); }
  void RepaintWithHeader();
  int ScrollbarWidth() const;
  // Whether X lies on the shown scroll bar or the frame beyond it: no row is
  // there, for a click nor for a drag.
  bool OnScrollbarStrip(int x) const;
  void ScrollbarScrolled(TScrollCode code, int& pos);
  void FitHeaderToWidth();

  // Page state, set by the list.
  int items_per_page_ = -1;
  int page_capacity_ = -1;
  int visible_count_ = 0;
  bool at_top_ = false, at_bottom_ = false;
  int text_margin_ = 0;
  TBoundedString<80> key_search_buffer_;
  // A colour per column (-1: none) and an alignment byte per column (0: the
  // Hebrew flag decides); nothing changes them.
  TColorTable color_table_;
  std::array<std::uint8_t, 21> column_align_{};

 private:
  TAlignment alignment_ = taLeftJustify;
  TColor sel_col_ = 0x800000;
  TColor sel_no_focus_col_ = clWhite;
  std::unique_ptr<TFont> sel_font_, sel_no_focus_font_;
  TBevelCut bevel_inner_ = bvNone, bevel_outer_ = bvLowered;
  int bevel_width_ = 1, border_width_ = 1;
  TBorderStyle border_style_ = bsNone;
  std::uint8_t bevel_width_up_ = 0, bevel_width_down_ = 0;
  bool grip_mouse_mode_ = false;
  bool hebrew_ = false, hebrew_flip_ = false, hide_scrollbar_ = false;
  int key_search_tab_ = 0, key_search_ofs_ = 0;
  int item_height_ = 25, sel_item_height_ = 25, sel_no_foc_item_height_ = 25;
  TTabLBHeader* header_ = nullptr;
  TLBOptions lb_options_ = 0;
  int frame_width_ = 2;
  bool has_focus_ = false;
  bool scrollbar_shown_ = false;
  std::string row_map_;
  TScrollbar32* scrollbar_ = nullptr;
};

class TStringsTabLB : public TCustomTabLB, public TTabLBStringsOwner {
 public:
  explicit TStringsTabLB(TComponent* owner);
  ~TStringsTabLB() override;

  TTabLBStrings& Items() { return *items_; }
  void SetItems(const TStringList& lines) { items_->Assign(lines); }
  void ClearItems() { items_->Clear(); }
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int v);
  // The item the last single click picked (-1: none since the items came).
  // A double click means this one, though the list may have moved under the
  // pointer between its two clicks.
  int ClickedIndex() const { return clicked_index_; }
  int selIndex() const { return sel_index_; }
  void SetselIndex(int v) {
    if (v == sel_index_) return;
    SetChecked(v, true);
    Invalidate();
  }
  std::uint8_t SortByTab() const { return sort_by_tab_; }
  void SetSortByTab(std::uint8_t n);
  bool HeaderDblClickSort() const { return header_dbl_click_sort_; }
  void SetHeaderDblClickSort(bool on) { header_dbl_click_sort_ = on; }
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool on);
  TCheckStyle CheckStyle() const { return check_style_; }
  void SetCheckStyle(TCheckStyle s);
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int v) { ScrollView(TMove::Between(top_index_, v)); }
  // With multi-selection the item's mark; otherwise the one checked item.
  void SetChecked(int i, bool on);
  bool IsItemMarked(int i) const;

  TGetSortStrEvent OnGetSortStr;
  TCheckedEvent OnChecked;

  void Loaded() override;
  void GetRowItem(int row, std::string& text, bool& selected, bool& current) override;
  TTextDirection RowDirection(int row) const override;
  void DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                bool current, bool useColorTable, const std::string& text) override;
  void SelectRow(int row, TShiftState shift) override;
  void MoveCurrent(TMove move, TShiftState shift) override;
  void ScrollView(TMove move) override;
  void ScrollPosition(int pos) override { ScrollView(TMove::Between(top_index_, pos)); }
  void ScrollTrack(int pos) override { ScrollView(TMove::Between(top_index_, pos)); }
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
  TCheckStyle ItemsCheckStyle() const override { return check_style_; }
  int Count() const { return static_cast<int>(items_->Count()); }
  void DrawCheckBox(int row, const TRect& rect);

  std::unique_ptr<TTabLBStrings> items_;
  int item_index_ = -1, sel_index_ = -1, top_index_ = 0;
  int clicked_index_ = -1;
  std::uint8_t sort_by_tab_ = 0;
  bool header_dbl_click_sort_ = false, multi_select_ = false;
  int selection_anchor_ = -1;
  TCheckStyle check_style_ = csNone;
};

class TTabLBHeader : public TCustomControl, public THeaderStringsOwner {
 public:
  explicit TTabLBHeader(TComponent* owner);
  ~TTabLBHeader() override;

  THeaderStrings& Sections() { return *sections_; }
  void SetSections(const TStringList& captions) { sections_->Assign(captions); }
  bool AllowResize() const { return allow_resize_; }
  void SetAllowResize(bool on) { allow_resize_ = on; }
  bool AutoSectResize() const { return auto_sect_resize_; }
  void SetAutoSectResize(bool on) { auto_sect_resize_ = on; }
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle s);
  bool Hebrew() const { return hebrew_; }
  void SetHebrew(bool on);
  TColor selSectionCol() const { return sel_section_col_; }
  void SetselSectionCol(TColor c);
  TCustomTabLB* ListBox() const { return list_box_; }

  // The effective width of section i (the last, or with Hebrew the first, takes the rest).
  // Virtual, as FollowListWidth: the list reaches its header only through the
  // header's own table, so a program whose lists have no header links none of it.
  virtual int SectionWidth(int i) const;
  void SetSectionWidth(int i, int w);
  void MarkSection(int i, TColor colour) {
    marked_section_ = i;
    sel_section_col_ = colour;
    Invalidate();
  }
  int MarkedSection() const { return marked_section_; }
  // The section under a client X, or -1.
  int SectionAt(int x) const;

  TSectionEvent OnSectionDown;
  TSectionDblClickEvent OnSectionDblClick;
  TSectionSizeEvent OnSizing, OnSized;

 protected:
  friend class TCustomTabLB;
  // The list below took a new width: the header follows it; with
  // AutoSectResize every section but the last scales with it.
  virtual void FollowListWidth(int width);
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
  // Private here but callable through the owner interface, so the section store can ask for a text
  // width without knowing the control.
  int CaptionTextWidth(std::string_view caption) override;
  void SectionsChanged() override { Invalidate(); }
  void SectionsRedraw(bool on) override;
  int ListMargin() const;
  // Finds the boundary under X: the sizing cursor is offered there.
  void UpdateSizingCursor(int x);

  std::unique_ptr<THeaderStrings> sections_;
  bool allow_resize_ = true, auto_sect_resize_ = true;
  TBorderStyle border_style_ = bsSingle;
  bool hebrew_ = false;
  TColor sel_section_col_ = -1;
  TCustomTabLB* list_box_ = nullptr;
  int marked_section_ = -1;
  int resize_section_ = 0;
  bool sizing_cursor_shown_ = false;
  int grab_offset_ = 0;
};

}  // namespace cantava
